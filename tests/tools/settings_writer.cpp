// Writes numbered settings as fast as it can and prints each index once its write has
// returned. The durability test kills it at random moments.
// Usage: settings_writer <store file> <first index>
#include "platform/storage/SqliteSettingsStore.h"
#include "tests/support/WriterValues.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: settings_writer <store file> <first index>\n");
        return 2;
    }
    auto store = platform::SqliteSettingsStore::Open(argv[1]);
    if (!store)
        return 3;
    for (long long index = std::atoll(argv[2]);; ++index) {
        if (!store->SetString(testing_support::WriterKey(index), testing_support::WriterValue(index)))
            return 4;
        if (!store->SetInt64(testing_support::kWriterLastKey, index))
            return 4;
        std::printf("%lld\n", index);
        std::fflush(stdout);
    }
}
