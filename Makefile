# The two set-up commands: `make run` plays the game, `make test` runs the tests.
JOBS ?= $(shell nproc)
ARGS ?=
# CASTLE_WERROR=ON (from the environment or the command line) turns compiler warnings into errors.
CASTLE_WERROR ?= OFF
CONFIGURE_FLAGS = -DCASTLE_WERROR=$(CASTLE_WERROR)

.PHONY: run test test-release test-developer deps build-release build-asan build-developer bench lint fuzz soak

deps:
	@bash tools/install-deps.sh

build-release: deps
	cmake --preset release $(CONFIGURE_FLAGS)
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan $(CONFIGURE_FLAGS)
	cmake --build --preset asan -j $(JOBS)

# With a display the window opens; without one the game runs headless.
run: build-release
	./build/release/app/castle $(ARGS)

test: build-asan
	ctest --preset asan -j $(JOBS)

# The fuzz targets of fuzz/, each run FUZZ_SECONDS (default 60) side by side, FUZZ_JOBS
# processes each; not part of `make test`.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz:
	@bash tools/install-deps.sh fuzz
	cmake --preset fuzz $(CONFIGURE_FLAGS)
	cmake --build --preset fuzz -j $(JOBS)
	bash tools/run-fuzz.sh $(FUZZ_SECONDS) $(FUZZ_JOBS)

# Headless battles back to back on one fresh data folder (SOAK_DATA) for SOAK_MINUTES (default
# 120), a line of counts every ten minutes; not part of `make test`.
SOAK_MINUTES ?= 120
SOAK_DATA ?= build/soak-data
soak: deps
	cmake --preset release $(CONFIGURE_FLAGS)
	cmake --build --preset release -j $(JOBS) --target castle-soak
	rm -rf $(SOAK_DATA)
	./build/release/app/castle-soak --minutes $(SOAK_MINUTES) --data-dir $(SOAK_DATA)

# The same tests on the Release build (what `make run` plays).
test-release: build-release
	ctest --preset release -j $(JOBS)

# The developer build (Release with the developer tools: the leveling panel in the lobby, the
# switches that overwrite or delete the saved game). Only what its own tests need is built: the
# program, the scene checker and the two test programs that differ in this build.
DEVELOPER_TARGETS = castle scene-lint test_devtools test_lobby
build-developer: deps
	cmake --preset developer $(CONFIGURE_FLAGS)
	cmake --build --preset developer -j $(JOBS) --target $(DEVELOPER_TARGETS)

test-developer: build-developer
	./build/developer/tests/test_devtools
	./build/developer/tests/test_lobby
	./build/developer/scene-lint assets

bench: build-release
	for b in build/release/bench/bench_*; do [ -x $$b ] && $$b; done
