# make        — build; installs nothing
# make deps   — install the Debian packages the build needs (tools/setup.sh)
# make run    — deps, build, start the game
# make test   — deps, build, run the whole test suite
# make bench  — build and run the benchmarks
# make fuzz   — deps with clang, build the libFuzzer harnesses and run each for FUZZ_SECONDS (25)
# make package — deps with the packaging tools, build the Debian package build-package/holdout_*.deb
#                and check it (lintian, desktop-file-validate, appstreamcli, a run from the unpacked tree)
# PRESET=release (or sanitize, fuzz) builds a CMakePresets.json preset other than dev, in the
# folder that preset names; CMAKE_FLAGS adds cache settings to its configure step. JOBS is how
# many compile jobs and tests run at once: by default one per core, bounded by memory
# (tools/jobs.sh).
PRESET ?= dev
BUILD := $(if $(filter dev,$(PRESET)),build,build-$(PRESET))
JOBS ?= $(shell tools/jobs.sh)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench fuzz package clean

all: build

deps:
	@tools/setup.sh $(filter fuzz,$(PRESET))

configure:
	@cmake --preset $(PRESET) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: deps
	@$(MAKE) --no-print-directory build
	@$(BUILD)/app/holdout

test: deps
	@$(MAKE) --no-print-directory build
	@ctest --preset $(PRESET) -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/holdout_bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.05 || exit 1; done

fuzz:
	@tools/setup.sh fuzz
	@tools/fuzz.sh

package:
	@tools/setup.sh package
	@$(MAKE) --no-print-directory build PRESET=package
	@cpack --preset package
	@tools/check_package.sh build-package/holdout_*.deb

clean:
	@rm -rf $(BUILD)
