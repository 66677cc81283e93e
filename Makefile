# The two commands that do everything on a fresh Debian machine (as root):
#   make demo   build and run the main job
#   make test   build both targets and run every test
# Each first installs whatever Debian packages are missing.

JOBS ?= $(shell nproc)
SUITES = linux win32 sanitize fuzz
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)

# Fuzzing: within `make test` every harness (on libgdiplus and on the
# checking stand-in for GDI+) for a few seconds; `make fuzz` gives each
# harness on the stand-in FUZZ_RUNS executions, JOBS of them at once.
FUZZ_SHORT_SECONDS ?= 5
FUZZ_RUNS ?= 10000000
FUZZ_HARNESSES = callbacks_fuzzer_checked frame_fuzzer_checked traffic_fuzzer_checked flightgear_fuzzer panel_config_fuzzer cab_fuzzer

.PHONY: all deps linux win32 test test-linux test-win32 test-sanitize fuzz-build test-fuzz fuzz bench \
        $(SUITES:%=suite-%) \
        demo flightgear-demo dist clean

all: linux win32

deps:
	@[ "$(VELMARA_DEPS)" = checked ] || scripts/install-deps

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
# the window's session step and a whole panel's step (30 gauges) on both;
# the window itself for 10 seconds on a virtual display on both, with the
# machine's load.
bench: linux win32
	@cmake --build --preset linux -j $(JOBS) --target velmara_bench velmara_session_bench velmara_cockpit_bench
	@cmake --build --preset win32 -j $(JOBS) --target velmara_wine_bench velmara_session_bench velmara_cockpit_bench
	bench/run-bench build/linux
	bench/run-wine-bench build/win32
	@bench/run-session-bench build/linux
	@bench/run-session-bench build/win32
	@bench/run-cockpit-bench build/linux
	@bench/run-cockpit-bench build/win32
	@bench/run-window-bench --header
	@bench/run-window-bench build/linux
	@bench/run-window-bench build/win32

# Every suite: each preset's build and then its tests (scripts/run-suite),
# the four side by side, their builds sharing one pool of JOBS jobs; each
# suite's output in build/logs/PRESET.log, a line each as they end.
test: deps
	@echo "make test: the $(SUITES) suites side by side, $(JOBS) jobs (logs: build/logs)"
	+@started=$$(date +%s); status=0; \
	  $(MAKE) --no-print-directory -k -j$(JOBS) VELMARA_DEPS=checked $(SUITES:%=suite-%) || status=$$?; \
	  verdict=passed; [ $$status -eq 0 ] || verdict=FAILED; \
	  echo "make test: $$verdict in $$(($$(date +%s) - started)) s"; exit $$status

$(SUITES:%=suite-%): suite-%:
	+@JOBS=$(JOBS) FUZZ_SHORT_SECONDS=$(FUZZ_SHORT_SECONDS) scripts/run-suite $*

# Builds quietly: the build's output shows only when a build fails.
demo: deps
	@JOBS=$(JOBS) scripts/demo

# FlightGear's traffic on the scope: out/flightgear.gif, half a minute of
# FlightGear flying (started and stopped by the demo; a cold start takes
# about a minute before the first frame).
flightgear-demo: deps
	@JOBS=$(JOBS) scripts/flightgear-demo

# The release package for pilots, out/velmara-VERSION.zip; prints its path.
dist: deps
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 -j $(JOBS) --target velmara_dist
	@scripts/dist

clean:
	rm -rf build out
