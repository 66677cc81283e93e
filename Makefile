# The two commands that do everything on a fresh Debian machine (as root):
#   make demo   build and run the main job
#   make test   build both targets and run every test
# Each first installs whatever Debian packages are missing.

JOBS ?= $(shell nproc)
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)

.PHONY: all deps linux win32 test test-linux test-win32 demo clean

all: linux win32

deps:
	@scripts/install-deps

linux: deps
	@cmake --preset linux >/dev/null
	@cmake --build --preset linux -j $(JOBS)

win32: deps
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 -j $(JOBS)

test-linux: linux
	ctest --test-dir build/linux $(CTEST_FLAGS)

test-win32: win32
	ctest --test-dir build/win32 $(CTEST_FLAGS)

test: test-linux test-win32

demo: linux win32
	@scripts/demo

clean:
	rm -rf build out
