# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo

.PHONY: run test soak deps configure build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j2

run: build
	@scripts/run.sh $(BUILD_DIR)

# Every window test has a virtual display of its own, so the tests run side by side.
test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j$$(nproc)

# The long soak run (a few minutes): 10,000 random user actions in the real main window.
soak: configure
	@cmake --build $(BUILD_DIR) -j2 --target SoakTest
	@scripts/soak.sh $(BUILD_DIR)
