BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps configure build run test bench install uninstall package clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it from a graphical session." >&2; \
	  exit 1; \
	fi
	@$(BUILD_DIR)/payroll

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD_DIR) --target benchmarks -j $(JOBS)

# Installs into PREFIX; cmake --install honours DESTDIR for staged installs. The list of installed
# files is kept apart from CMake's install_manifest.txt, which CPack rewrites with the package's
# own /usr paths whenever it builds a package.
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)
	@cp $(BUILD_DIR)/install_manifest.txt $(BUILD_DIR)/installed_files.txt

uninstall:
	@test -f $(BUILD_DIR)/installed_files.txt || { echo "make uninstall: nothing was installed from $(BUILD_DIR)" >&2; exit 1; }
	@xargs -d '\n' rm -fv -- < $(BUILD_DIR)/installed_files.txt
	@rm $(BUILD_DIR)/installed_files.txt

package: build
	@cmake --build $(BUILD_DIR) --target package

clean:
	@rm -rf $(BUILD_DIR)
