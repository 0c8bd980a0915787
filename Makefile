# make run   — install what is missing, build, start the game
# make test  — install what is missing, build, run the whole test suite
# make bench — build and run the benchmarks
# make fuzz  — build the libFuzzer harnesses (clang) and run each for FUZZ_SECONDS (25) on its seeds
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup configure build run test bench fuzz clean

all: build

setup:
	@tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/app/holdout

test: build
	@cd $(BUILD) && ctest -j $(JOBS) --output-on-failure

bench: build
	@for b in $(BUILD)/bench/holdout_bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.05 || exit 1; done

fuzz: setup
	@tools/fuzz.sh

clean:
	@rm -rf $(BUILD)
