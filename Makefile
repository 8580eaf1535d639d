# The commands of the README: `make run`, `make test` and `make package`. Each installs what is
# missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
# Debian's hardening, as the package is built with it: stack protector, fortified functions,
# relocations read-only and bound at start.
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-all" dpkg-buildflags --get
# One job a core, as far as memory allows (scripts/build-jobs.sh); JOBS=n on the command line wins.
JOBS ?= $(shell scripts/build-jobs.sh)
# What `make run` needs: the program and its sample course, and without a display the tour that
# shows them on a virtual one.
RUN_TARGETS = zeran sample_course $(if $(DISPLAY)$(WAYLAND_DISPLAY),,zeran_tour)

.PHONY: run test soak package deps configure build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	    -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CPPFLAGS) $$($(BUILDFLAGS) CXXFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)" >/dev/null

# Everything: the program, the tests and the benchmarks.
build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

# Builds only what it runs; `make test` builds the rest.
run: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target $(RUN_TARGETS)
	@scripts/run.sh $(BUILD_DIR)

# Every window test has a virtual display of its own, so the tests run side by side.
test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j$$(nproc)

# The long soak run (a few minutes): 10,000 random user actions in the real main window.
soak: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target SoakTest
	@scripts/soak.sh $(BUILD_DIR)

# The Debian package of this release (debhelper, debian/), built from a copy of the sources in
# $(BUILD_DIR)/package; prints the path of the .deb.
package: deps
	@scripts/make-package.sh $(BUILD_DIR)/package
