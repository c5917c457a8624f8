// The text-file reader on any file content.
//
// The input is written to a file, read back line by line (File_Open,
// TextFile_ReadLine to the end), whole (TextFile_ReadAllLines) and a piece
// at a time (TextFilePieces, whole lines each), and each way must give the
// text and lines of the reader's rules: the content ends at the
// first Ctrl-Z; a line ends at CR, CR LF or a lone LF; a last line without a
// line end is a line; at the end a read gives "" and false. The lines are
// then written out (TextFile_WriteLine, through the temporary file and the
// rename) and must read back as they were.
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "foundation/text_file.h"
#include "fuzz_support.h"

namespace {

// A folder of the process's own, in memory where the system has one (the
// writer syncs every file it closes), removed at exit.
std::string gFolder;

void RemoveFolder() {
  unlink((gFolder + "/in.txt").c_str());
  unlink((gFolder + "/out.txt").c_str());
  rmdir(gFolder.c_str());
}

const std::string& Folder() {
  if (gFolder.empty()) {
    std::string t = access("/dev/shm", W_OK) == 0 ? "/dev/shm/corvan-fuzz-XXXXXX" : "/tmp/corvan-fuzz-XXXXXX";
    if (!mkdtemp(t.data())) Fuzz_Fail(__FILE__, __LINE__, "mkdtemp");
    gFolder = t;
    std::atexit(RemoveFolder);
  }
  return gFolder;
}

// The lines the rules give for content.
std::vector<std::string> Expected(std::string content) {
  content = content.substr(0, content.find('\x1A'));
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < content.size(); ++i) {
    const char c = content[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> ReadByNumber(const std::string& path) {
  std::vector<std::string> lines;
  const int f = File_FreeNumber();
  FUZZ_CHECK(File_Open(f, path, FileMode_Input));
  std::string line;
  while (!File_Eof(f)) {
    FUZZ_CHECK(TextFile_ReadLine(f, line));
    lines.push_back(line);
  }
  FUZZ_CHECK(!TextFile_ReadLine(f, line));
  FUZZ_CHECK(line.empty());
  FUZZ_CHECK(File_Close(f));
  return lines;
}

// The text read a piece at a time, each piece whole lines.
std::string ReadByPieces(const std::string& path) {
  TextFilePieces pieces;
  FUZZ_CHECK(pieces.Open(path));
  std::string text;
  std::string_view piece;
  while (pieces.Next(piece)) {
    FUZZ_CHECK(!piece.empty());
    if (!pieces.AtEnd()) FUZZ_CHECK(piece.back() == '\r' || piece.back() == '\n');
    FUZZ_CHECK(text.empty() || text.back() != '\r' || piece.front() != '\n');
    text += piece;
  }
  FUZZ_CHECK(pieces.Error() == 0 && pieces.AtEnd());
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  File_CloseAll();
  File_ClearError();
  const std::string content(reinterpret_cast<const char*>(data), size);
  const std::string path = Folder() + "/in.txt", out = Folder() + "/out.txt";

  FILE* fp = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(fp != nullptr);
  FUZZ_CHECK(std::fwrite(content.data(), 1, content.size(), fp) == content.size());
  FUZZ_CHECK(std::fclose(fp) == 0);

  const std::vector<std::string> expected = Expected(content);
  FUZZ_CHECK(ReadByNumber(path) == expected);
  std::vector<std::string> all;
  FUZZ_CHECK(TextFile_ReadAllLines(path, all));
  FUZZ_CHECK(all == expected);
  FUZZ_CHECK(ReadByPieces(path) == content.substr(0, content.find('\x1A')));

  const int f = File_FreeNumber();
  FUZZ_CHECK(File_Open(f, out, FileMode_Output));
  for (const std::string& line : expected) FUZZ_CHECK(TextFile_WriteLine(f, line));
  FUZZ_CHECK(File_Close(f));
  FUZZ_CHECK(ReadByNumber(out) == expected);
  return 0;
}
