# The two commands that do everything on a fresh Debian machine (as root):
#   make demo   build and run the main job
#   make test   build both targets and run every test
# Each first installs whatever Debian packages are missing.

JOBS ?= $(shell nproc)
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)

# Fuzzing: within `make test` every harness (on libgdiplus and on the
# checking stand-in for GDI+) for a few seconds; `make fuzz` gives each
# harness on the stand-in FUZZ_RUNS executions, JOBS of them at once.
FUZZ_SHORT_SECONDS ?= 5
FUZZ_RUNS ?= 10000000
FUZZ_HARNESSES = callbacks_fuzzer_checked frame_fuzzer_checked traffic_fuzzer_checked

.PHONY: all deps linux win32 test test-linux test-win32 test-sanitize fuzz-build test-fuzz fuzz bench \
        demo dist clean

all: linux win32

deps:
	@scripts/install-deps

linux: deps
	@cmake --preset linux >/dev/null
	@cmake --build --preset linux -j $(JOBS)

# The first configuration cross-builds the host's libraries (see
# cmake/CrossBuiltLibraries.cmake), with JOBS jobs.
win32: deps
	@CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) cmake --preset win32 >/dev/null
	@cmake --build --preset win32 -j $(JOBS)

test-linux: linux
	ctest --test-dir build/linux $(CTEST_FLAGS)

test-win32: win32
	ctest --test-dir build/win32 $(CTEST_FLAGS)

# The linux suite once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (gcc); leaks of third-party caches are
# suppressed by cmake/sanitizers/lsan.supp.
test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

fuzz-build: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target velmara_fuzzers

# Each harness for a few seconds from its committed seed corpus.
test-fuzz: fuzz-build
	fuzz/run-fuzzers build/fuzz $(FUZZ_SHORT_SECONDS)

fuzz: fuzz-build
	FUZZ_JOBS=$(JOBS) fuzz/run-fuzzers build/fuzz runs=$(FUZZ_RUNS) $(FUZZ_HARNESSES)

# The frame benchmarks: linux on libgdiplus, then velmara.dll under Wine;
# the window's session step on both; the window itself for 10 seconds on a
# virtual display on both, with the machine's load.
bench: linux win32
	@cmake --build --preset linux -j $(JOBS) --target velmara_bench velmara_session_bench
	@cmake --build --preset win32 -j $(JOBS) --target velmara_wine_bench velmara_session_bench
	bench/run-bench build/linux
	bench/run-wine-bench build/win32
	@bench/run-session-bench build/linux
	@bench/run-session-bench build/win32
	@bench/run-window-bench --header
	@bench/run-window-bench build/linux
	@bench/run-window-bench build/win32

test: test-linux test-win32 test-sanitize test-fuzz

# Builds quietly: the build's output shows only when a build fails.
demo: deps
	@JOBS=$(JOBS) scripts/demo

# The release package for pilots, out/velmara-VERSION.zip; prints its path.
dist: deps
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 -j $(JOBS) --target velmara_dist
	@scripts/dist

clean:
	rm -rf build out
