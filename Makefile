# make run   — install what is missing, build, start the game
# make test  — install what is missing, build, run the whole test suite
# make bench — build and run the benchmarks
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup configure build run test bench clean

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

clean:
	@rm -rf $(BUILD)
