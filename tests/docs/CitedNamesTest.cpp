// Every file path and code name that the README and docs/ cite is in the tree: a file moved, a
// program built elsewhere, a function renamed or a name cited beside the wrong file is found
// here, not by a reader sent to a place that is gone.
#include "PlayersReadme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <unordered_set>

namespace fs = std::filesystem;
using tolvane::docs_test::fileBytes;

namespace {

const fs::path root = TOLVANE_SOURCE_DIR;

// A text in backticks, or the first word of a line of a code block, and the line it is on.
struct Cited {
    std::string text;
    std::size_t line = 0;
};

std::vector<fs::path> pages() {
    std::vector<fs::path> found{"README.md"};
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "docs")) {
        if (entry.path().extension() == ".md") {
            found.push_back(fs::relative(entry.path(), root));
        }
    }
    std::sort(found.begin() + 1, found.end());
    return found;
}

// The page's backticked texts (also across a line break) and the commands of its code blocks.
std::vector<Cited> citedIn(const std::string& page) {
    std::vector<Cited> cited;
    std::string prose; // the lines outside code blocks, each fence line left empty
    std::vector<std::size_t> lineOf;
    bool inBlock = false;
    std::size_t line = 1;
    std::istringstream in(page);
    for (std::string text; std::getline(in, text); ++line) {
        const bool fence = text.starts_with("```");
        if (inBlock && !fence) {
            std::istringstream words(text);
            std::string first;
            words >> first;
            cited.push_back({first, line});
        }
        inBlock = fence ? !inBlock : inBlock;
        const std::string kept = fence || inBlock ? "" : text;
        prose += kept + "\n";
        lineOf.insert(lineOf.end(), kept.size() + 1, line);
    }
    for (std::size_t open = prose.find('`'); open != std::string::npos;) {
        const std::size_t close = prose.find('`', open + 1);
        if (close == std::string::npos) {
            break;
        }
        std::string text = prose.substr(open + 1, close - open - 1);
        std::replace(text.begin(), text.end(), '\n', ' ');
        cited.push_back({text, lineOf[open]});
        open = prose.find('`', close + 1);
    }
    return cited;
}

bool isPlaceholder(const std::string& part) {
    // LANG.po, NAME.expected, OUT, job-K, BUILD_DIR: words a reader fills in.
    const std::string stem = part.substr(0, part.find('.'));
    const bool capitals = !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    return capitals || part.ends_with("-K") || part.ends_with("-N");
}

// The folders and files at the top of the tree that a path may begin with.
bool inTree(const std::string& first) {
    return !first.empty() && first != "build" && fs::exists(root / first);
}

// What is wrong with a cited path, or nothing.
std::string pathProblem(std::string path) {
    while (path.ends_with('/')) {
        path.pop_back();
    }
    std::vector<std::string> parts;
    for (std::size_t from = 0; from <= path.size();) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        parts.push_back(path.substr(from, slash - from));
        from = slash + 1;
    }
    if (std::any_of(parts.begin(), parts.end(), isPlaceholder)) {
        return "";
    }
    if (parts.front() == "build") {
        // build/PRESET/FOLDER/PROGRAM: the program is made by FOLDER's CMakeLists.txt. Other
        // files under build/ are what builds and runs leave.
        static const std::set<std::string> programs{"", ".exe", ".asi", ".dll"};
        if (parts.size() < 4 || !inTree(parts[2]) ||
            !programs.contains(fs::path(parts.back()).extension().string())) {
            return "";
        }
        fs::path folder;
        for (std::size_t part = 2; part + 1 < parts.size(); ++part) {
            folder /= parts[part];
        }
        const std::string program = fs::path(parts.back()).stem().string();
        if (!fs::exists(root / folder / "CMakeLists.txt")) {
            return "no folder " + folder.generic_string() + " with a CMakeLists.txt builds it";
        }
        return fileBytes((root / folder / "CMakeLists.txt").string()).find(program) ==
                       std::string::npos
                   ? folder.generic_string() + "/CMakeLists.txt does not build " + program
                   : "";
    }
    if (!inTree(parts.front())) {
        return ""; // a run's output, such as my-run/Tolvane.ini
    }
    const fs::path cited = root / path;
    if (path.find('*') == std::string::npos) {
        return fs::exists(cited) ? "" : "not in the tree";
    }
    const std::regex pattern(
        std::regex_replace(cited.filename().string(), std::regex("\\*"), ".*"));
    for (const fs::directory_entry& entry : fs::directory_iterator(cited.parent_path())) {
        if (std::regex_match(entry.path().filename().string(), pattern)) {
            return "";
        }
    }
    return "no file matches it";
}

bool looksLikePath(const std::string& text) {
    return text.find('/') != std::string::npos && text.find("://") == std::string::npos &&
           !text.starts_with('/') && !text.starts_with('.') && !text.starts_with('-') &&
           text.find(' ') == std::string::npos;
}

// A name of the code: two words run together (getWindSpeed, RunRecord), words joined by "_"
// (tolvane_restatement, INPUT_REVEAL_HUD) or a namespace (tolvane::check).
bool looksLikeCodeName(const std::string& text) {
    static const std::regex identifier("[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*");
    static const std::regex runTogether(".*[a-z0-9][A-Z].*");
    return std::regex_match(text, identifier) &&
           (text.find('_') != std::string::npos || text.find("::") != std::string::npos ||
            std::regex_match(text, runTogether));
}

bool isSourceName(const std::string& text) {
    static const std::regex source("[A-Za-z0-9_]+\\.(cpp|h|cmake)");
    return std::regex_match(text, source);
}

void addWords(const std::string& text, std::unordered_set<std::string>& words) {
    std::string word;
    for (const char c : text + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
}

bool isText(const fs::path& file) {
    static const std::set<std::string> binary{".png", ".ico", ".gz", ".zip"};
    return !binary.contains(file.extension().string()) && fs::file_size(file) < 4'000'000;
}

// The words of every file of the tree but the pages themselves and what builds make; and the
// name of every file.
struct Tree {
    std::unordered_set<std::string> words;
    std::unordered_set<std::string> fileNames;
};

const Tree& tree() {
    static const Tree built = [] {
        Tree tree;
        for (auto entry = fs::recursive_directory_iterator(root);
             entry != fs::recursive_directory_iterator(); ++entry) {
            const std::string name = entry->path().filename().string();
            if (entry->is_directory() && (name == "build" || name == ".git")) {
                entry.disable_recursion_pending();
                continue;
            }
            if (!entry->is_regular_file()) {
                continue;
            }
            tree.fileNames.insert(name);
            if (entry->path().extension() != ".md" && isText(entry->path())) {
                addWords(fileBytes(entry->path().string()), tree.words);
            }
        }
        return tree;
    }();
    return built;
}

bool inWords(const std::string& name, const std::unordered_set<std::string>& words) {
    std::unordered_set<std::string> parts;
    addWords(name, parts);
    return std::all_of(parts.begin(), parts.end(), [&words](const std::string& part) {
        // A Windows function is called by its wide form: LoadLibrary as LoadLibraryW.
        return words.contains(part) || words.contains(part + "W");
    });
}

// The words of a cited file, or of every file in a cited folder.
std::unordered_set<std::string> wordsOf(const fs::path& cited) {
    std::unordered_set<std::string> words;
    if (fs::is_regular_file(cited)) {
        addWords(fileBytes(cited.string()), words);
        return words;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(cited)) {
        if (entry.is_regular_file() && isText(entry.path())) {
            addWords(fileBytes(entry.path().string()), words);
        }
    }
    return words;
}

// Code names cited with a file: "`name` (`path`" and "`name`, `path`", or a path followed by
// names in brackets, "`path` (`name`, `other`)".
struct Pairing {
    std::string name;
    std::string path;
    std::size_t line = 0;
};

std::vector<Pairing> pairingsIn(const std::string& page) {
    std::string words; // the page with every line break a blank, and each character's line
    std::vector<std::size_t> lineOf;
    std::size_t line = 1;
    for (const char c : page) {
        words += c == '\n' ? ' ' : c;
        lineOf.push_back(line);
        line += c == '\n' ? 1 : 0;
    }
    std::vector<Pairing> found;
    static const std::regex nameThenPath("`([^` ]+)`(?: \\(|, )`([^` ]+/[^` ]*)`");
    for (auto match = std::sregex_iterator(words.begin(), words.end(), nameThenPath);
         match != std::sregex_iterator(); ++match) {
        found.push_back({(*match)[1], (*match)[2], lineOf[match->position()]});
    }
    static const std::regex pathThenNames("`([^` ]+/[^` ]*)` \\(((?:`[^` ]+`(?:, | and )?)+)\\)");
    static const std::regex cited("`([^` ]+)`");
    for (auto match = std::sregex_iterator(words.begin(), words.end(), pathThenNames);
         match != std::sregex_iterator(); ++match) {
        const std::string names = (*match)[2];
        for (auto name = std::sregex_iterator(names.begin(), names.end(), cited);
             name != std::sregex_iterator(); ++name) {
            found.push_back({(*name)[1], (*match)[1], lineOf[match->position()]});
        }
    }
    return found;
}

} // namespace

TEST(CitedNamesTest, EveryPathThePagesCiteIsInTheTree) {
    for (const fs::path& page : pages()) {
        for (const Cited& cited : citedIn(fileBytes((root / page).string()))) {
            std::istringstream words(cited.text);
            std::string first;
            words >> first;
            if (looksLikePath(first)) {
                const std::string problem = pathProblem(first);
                EXPECT_EQ(problem, "")
                    << page.generic_string() << ":" << cited.line << " cites " << first;
            } else if (isSourceName(first)) {
                EXPECT_TRUE(tree().fileNames.contains(first))
                    << page.generic_string() << ":" << cited.line << " cites " << first
                    << ", no file of the tree";
            }
        }
    }
}

TEST(CitedNamesTest, EveryCodeNameThePagesCiteIsInTheCode) {
    for (const fs::path& page : pages()) {
        for (const Cited& cited : citedIn(fileBytes((root / page).string()))) {
            if (looksLikeCodeName(cited.text)) {
                EXPECT_TRUE(inWords(cited.text, tree().words))
                    << page.generic_string() << ":" << cited.line << " cites " << cited.text
                    << ", which no file of the tree names";
            }
        }
    }
}

TEST(CitedNamesTest, ANameCitedWithAFileIsInThatFile) {
    std::size_t pairings = 0;
    for (const fs::path& page : pages()) {
        for (const Pairing& pairing : pairingsIn(fileBytes((root / page).string()))) {
            const fs::path file = root / pairing.path;
            if (!looksLikeCodeName(pairing.name) || !fs::exists(file)) {
                continue; // a path that is not in the tree is told above
            }
            ++pairings;
            // A program cited with its source: its folder's CMakeLists.txt builds it from it.
            const fs::path build = file.parent_path() / "CMakeLists.txt";
            const bool builtFrom =
                fs::is_regular_file(file) && fs::exists(build) &&
                inWords(pairing.name, wordsOf(build)) &&
                fileBytes(build.string()).find(file.filename().string()) != std::string::npos;
            EXPECT_TRUE(builtFrom || inWords(pairing.name, wordsOf(file)))
                << page.generic_string() << ":" << pairing.line << " cites " << pairing.name
                << " with " << pairing.path << ", which does not name it";
        }
    }
    EXPECT_GE(pairings, 8u); // the pages cite names with their files, and this finds them
}

TEST(CitedNamesTest, TheChecksFindWhatIsWrong) {
    EXPECT_EQ(pathProblem("tools/restatement/CallReader.h"), "");
    EXPECT_EQ(pathProblem("tools/restatement/NoSuchFile.cpp"), "not in the tree");
    EXPECT_EQ(pathProblem("release/README_*.txt"), "");
    EXPECT_EQ(pathProblem("release/NOTES_*.txt"), "no file matches it");
    EXPECT_EQ(pathProblem("build/linux/tools/sim/tolvane-sim"), "");
    EXPECT_EQ(pathProblem("build/linux/tools/sim/tolvane-check"),
              "tools/sim/CMakeLists.txt does not build tolvane-check");
    EXPECT_EQ(pathProblem("tools/language/po/LANG.po"), "");
    EXPECT_EQ(pathProblem("my-run/Tolvane.ini"), "");

    const auto pairs = pairingsIn("the `GameOps` (`hook/GameOps.cpp`) and\n`tools/x/Y.cpp` "
                                  "(`headingFor`, `inversePi`), `RunRecord`, `tools/run/`");
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0].name, "GameOps");
    EXPECT_EQ(pairs[1].path, "tools/run/");
    EXPECT_EQ(pairs[2].name, "headingFor");
    EXPECT_EQ(pairs[3].name, "inversePi");
    EXPECT_EQ(pairs[3].line, 2u);

    EXPECT_TRUE(looksLikeCodeName("firstCaughtFaultAt"));
    EXPECT_TRUE(looksLikeCodeName("tolvane::check"));
    EXPECT_FALSE(looksLikeCodeName("standing"));
    EXPECT_FALSE(looksLikeCodeName("Plural-Forms"));
}
