// Hashing on threads: the reports come in the order asked, whatever the
// system gives of threads; a thread that cannot be started leaves its work
// to the calling thread, and nothing waits forever.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/engine/hash_jobs.h"
#include "cli/system/threads.h"
#include "stream/whole_input.h"

using namespace varnock;
using namespace varnock::cli;

namespace {

class Folder {
 public:
  Folder() : path_(std::filesystem::temp_directory_path() /
                   ("varnock-jobs-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
    std::filesystem::create_directories(path_);
  }
  ~Folder() { std::filesystem::remove_all(path_); }

  // Writes a file of size pseudo-random bytes; returns its path.
  std::string Add(const std::string& name, std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + size) % 251);
    const std::string path = (path_ / name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
    contents_.push_back(bytes);
    return path;
  }
  const std::string& Contents(std::size_t i) const { return contents_[i]; }

 private:
  std::filesystem::path path_;
  std::vector<std::string> contents_;
};

std::string Expected(const HashAlgorithmInfo& info, const std::string& bytes) {
  const auto hash = StartHash(info);
  hash->Add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  char answer[MaxAnswerSize];
  hash->Finish(answer);
  return answer;
}

// The reports of hashing paths on threads threads, in the order made.
std::vector<std::string> Reports(const std::vector<std::string>& paths, unsigned threads,
                                 const Algorithms& algorithms) {
  std::vector<std::string> reports;
  Progress progress;
  HashJobs jobs(threads, progress);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    jobs.Hash({paths[i], nullptr, {}}, algorithms, [&reports](HashResult& result) {
      std::string report;
      for (const std::string& answer : result.answers) report += answer + " ";
      reports.push_back(result.outcome == HashOutcome::Hashed ? report : "failed");
    });
    if (i % 3 == 0) jobs.Then([&reports] { reports.emplace_back("message"); });
  }
  jobs.Finish();
  return reports;
}

TEST(HashJobs, ThreadsThatCannotStartLeaveTheWorkToTheCallingThread) {
  Folder folder;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < 12; ++i) paths.push_back(folder.Add("f" + std::to_string(i), i * 999));
  const Algorithms algorithms = {&InfoOf(HashAlgorithm::Md5), &InfoOf(HashAlgorithm::Sha1)};
  const std::vector<std::string> expected = Reports(paths, 1, algorithms);
  ASSERT_EQ(expected.size(), 16u);
  EXPECT_EQ(expected[0], Expected(*algorithms[0], folder.Contents(0)) + " " +
                             Expected(*algorithms[1], folder.Contents(0)) + " ");
  for (const unsigned failing : {0u, 1u, 3u, 4u, 100u}) {
    SCOPED_TRACE(testing::Message() << failing << " thread starts fail");
    FailThreadStarts(failing);
    EXPECT_EQ(Reports(paths, 4, algorithms), expected);
  }
  FailThreadStarts(0);
}

// One large input alone is read on the calling thread while others hash
// it, its algorithms shared out: with no thread to be had, all is done on
// the calling thread.
TEST(HashJobs, ReadingAheadWithoutThreads) {
  Folder folder;
  const std::string path = folder.Add("large", ReadAheadFrom + 12345);
  Algorithms algorithms;
  std::string expected;
  for (const HashAlgorithm algorithm : {HashAlgorithm::Md4, HashAlgorithm::Sha256, HashAlgorithm::Crc32}) {
    algorithms.push_back(&InfoOf(algorithm));
    expected += Expected(InfoOf(algorithm), folder.Contents(0)) + " ";
  }
  for (const unsigned failing : {0u, 1u, 2u, 100u}) {
    SCOPED_TRACE(testing::Message() << failing << " thread starts fail");
    FailThreadStarts(failing);
    EXPECT_EQ(Reports({path}, 3, algorithms), (std::vector<std::string>{expected, "message"}));
  }
  FailThreadStarts(0);
}

}  // namespace
