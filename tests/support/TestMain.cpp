// The test programs' main: GoogleTest's, but for the list of tests that CTest reads its test names
// from. GoogleTest writes a parameter's printed value after every case ("  # GetParam() =
// 104-byte object <10-CF ...>"): CTest keeps it in the name of a case named by its suite's name
// generator, and puts it for the number of a numbered case, bytes of addresses included. Names
// were hundreds of characters long, ctest's every line as wide, and some changed from run to
// run. Here a value is written only after a numbered case, and only when it is short and
// readable; any other case keeps its name or its number alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// A value on one line, as GoogleTest writes it in its list.
std::string oneLine(const char* value) {
    constexpr std::size_t longest = 250;
    std::string text;
    for (const char* c = value; *c != '\0'; ++c) {
        text += *c == '\n' ? std::string("\\n") : std::string(1, *c);
    }
    return text.size() > longest ? text.substr(0, longest) + "..." : text;
}

// A value that reads well in a test's name: short, and not the bytes of an object.
bool readable(const std::string& value) {
    constexpr std::size_t longest = 48;
    return value.size() <= longest && value.find("-byte object <") == std::string::npos;
}

bool numbered(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    return !last.empty() &&
           std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void listTests() {
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < tests.total_test_suite_count(); ++suite) {
        const testing::TestSuite& cases = *tests.GetTestSuite(suite);
        std::printf("%s.", cases.name());
        if (cases.type_param() != nullptr) {
            std::printf("  # TypeParam = %s", oneLine(cases.type_param()).c_str());
        }
        std::printf("\n");
        for (int test = 0; test < cases.total_test_count(); ++test) {
            const testing::TestInfo& info = *cases.GetTestInfo(test);
            std::printf("  %s", info.name());
            if (info.value_param() != nullptr && numbered(info.name()) &&
                readable(oneLine(info.value_param()))) {
                std::printf("  # GetParam() = %s", oneLine(info.value_param()).c_str());
            }
            std::printf("\n");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests) && GTEST_FLAG_GET(filter) == "*") {
        listTests();
        return 0;
    }
    return RUN_ALL_TESTS();
}
