// One libFuzzer target: FUZZ_TARGET names the check of tests/support/fuzz_checks.h it runs. A
// check that finds a fault stops the run, and libFuzzer keeps the input.

#include "support/fuzz_checks.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

FuzzCheck check = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Local times read as UTC, which has no gaps for a date and time to fall in.
    qputenv("TZ", "UTC");
    for (const FuzzTarget &target : fuzzTargets()) {
        if (std::strcmp(target.name, FUZZ_TARGET) == 0)
            check = target.check;
    }
    if (!check) {
        std::fprintf(stderr, "no fuzz check named %s\n", FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString fault = check(QByteArrayView(data, qsizetype(size)));
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(fault));
        std::abort();
    }
    return 0;
}
