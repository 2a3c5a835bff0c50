// The extensions that mark sums files for Explorer's menus: every one of
// them read as the sums file it claims to be.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "cli/hash/sums_file_extensions.h"
#include "stream/hash_algorithms.h"

using namespace varnock;
using namespace varnock::cli;

namespace {

TEST(SumsFileExtensions, EachStemOfTheTableWithAndWithoutSumAndSfv) {
  const std::vector<std::string> extensions = SumsFileExtensions();
  for (const char* expected :
       {".md5", ".sha1", ".sha256", ".sha256sum", ".md5sum", ".b3", ".rmd160", ".sfv"}) {
    EXPECT_NE(std::find(extensions.begin(), extensions.end(), expected), extensions.end())
        << expected;
  }
  EXPECT_EQ(extensions.back(), ".sfv");
  EXPECT_EQ(std::set<std::string>(extensions.begin(), extensions.end()).size(), extensions.size());
}

TEST(SumsFileExtensions, EachNamesTheAlgorithmItsFilesAreCheckedWith) {
  for (const std::string& extension : SumsFileExtensions()) {
    SCOPED_TRACE(extension);
    ASSERT_GE(extension.size(), 2u);
    EXPECT_EQ(extension[0], '.');
    EXPECT_TRUE(std::none_of(extension.begin(), extension.end(),
                             [](char c) { return c >= 'A' && c <= 'Z'; }));
    if (extension == ".sfv") continue;  // SFV files are read by their form: CRC-32
    const HashAlgorithmInfo* algorithm = AlgorithmOfSumsFile("release.iso" + extension);
    ASSERT_NE(algorithm, nullptr);
    const std::size_t suffix = extension.ends_with("sum") ? 3 : 0;
    const std::string stem = extension.substr(1, extension.size() - 1 - suffix);
    const std::string stems = std::string(" ") + algorithm->sumsFileStems + " ";
    EXPECT_NE(stems.find(" " + stem + " "), std::string::npos) << algorithm->name;
  }
}

}  // namespace
