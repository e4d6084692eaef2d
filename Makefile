BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps configure build run test test-sanitize fuzz bench install uninstall package clean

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

# The whole suite again, built in its own folder with AddressSanitizer and UndefinedBehaviorSanitizer;
# any finding fails its test.
SANITIZE_DIR ?= build-sanitize
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DPAYROLL_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS, built with clang in its own folder. New inputs go to the
# folder's corpus; an input that finds a fault is kept in tests/fuzz_corpus/<target>/ (commit it:
# fuzz_corpus_test replays it in make test).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = elements_codec numbers dates
fuzz:
	@scripts/install-deps.sh fuzz
	@cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@for target in $(FUZZ_TARGETS); do \
	  log=$(FUZZ_DIR)/$$target.log; \
	  mkdir -p $(FUZZ_DIR)/corpus/$$target; \
	  echo "fuzzing $$target for $(FUZZ_SECONDS) s (log: $$log)"; \
	  if ! $(FUZZ_DIR)/$${target}_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=25 -print_final_stats=1 \
	      -artifact_prefix=tests/fuzz_corpus/$$target/ $(FUZZ_DIR)/corpus/$$target tests/fuzz_corpus/$$target \
	      >$$log 2>&1; then \
	    tail -n 40 $$log; exit 1; \
	  fi; \
	  grep -E '^(Done|stat::number_of_executed_units)' $$log; \
	done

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
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
