// Reading printed sheets back: a PDF's page count, its text laid out as on
// the page (pdftotext from poppler-utils), the rows of that text as cells,
// the position of a word in inches, and a PNG of a page for people to look
// at when CORVAN_SHOTS names a folder.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace pdf {

inline std::string Run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The text after "key" on its line in pdfinfo's output, blanks skipped
// ("" when the key is not there).
inline std::string InfoField(const std::string& info, const std::string& key) {
  const size_t at = info.find(key);
  if (at == std::string::npos) return "";
  size_t from = info.find_first_not_of(' ', at + key.size());
  if (from == std::string::npos) return "";
  return info.substr(from, info.find('\n', from) - from);
}

// 0 when the file is missing or is no PDF.
inline int Pages(const std::string& path) {
  const std::string pages = InfoField(Run("pdfinfo " + Quoted(path) + " 2>/dev/null"), "Pages:");
  return pages.empty() ? 0 : std::atoi(pages.c_str());
}

// Page size in points ("612 x 792" for portrait Letter).
inline std::string PageSize(const std::string& path) {
  std::istringstream in(InfoField(Run("pdfinfo " + Quoted(path) + " 2>/dev/null"), "Page size:"));
  std::string w, x, h;
  in >> w >> x >> h;
  return x == "x" ? w + " x " + h : "";
}

// The text of one page (1 = first), laid out as printed.
inline std::string PageText(const std::string& path, int page) {
  const std::string p = std::to_string(page);
  return Run("pdftotext -layout -f " + p + " -l " + p + " " + Quoted(path) + " - 2>/dev/null");
}

// The cells of each line: texts split where two or more blanks stand.
inline std::vector<std::vector<std::string>> Rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::string cell;
    int blanks = 0;
    for (char c : line + "  ") {
      if (c == ' ' || c == '\f') {
        ++blanks;
        continue;
      }
      if (blanks >= 2 && !cell.empty()) {
        cells.push_back(cell);
        cell.clear();
      } else if (blanks == 1 && !cell.empty()) {
        cell += ' ';
      }
      blanks = 0;
      cell += c;
    }
    if (!cell.empty()) cells.push_back(cell);
    if (!cells.empty()) rows.push_back(cells);
  }
  return rows;
}

// The label with its runs of blanks made one, as the text reads back.
inline std::string OneBlank(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

// The values printed after label on the page, left column first: a label
// and its value are two cells, or one where a long label runs into its
// value.
inline std::vector<std::string> ValuesOf(const std::string& pageText, const std::string& label) {
  const std::string want = OneBlank(label);
  const std::string key = want.substr(0, want.find_last_not_of(' ') + 1);
  std::vector<std::string> values;
  for (const auto& cells : Rows(pageText)) {
    for (size_t i = 0; i < cells.size(); ++i) {
      if (cells[i] == key && i + 1 < cells.size()) {
        values.push_back(cells[++i]);
      } else if (cells[i].rfind(key + " ", 0) == 0) {
        values.push_back(cells[i].substr(key.size() + 1));
      }
    }
  }
  return values;
}

// Where a word stands on a page, in inches from the paper's top-left
// corner: left, top, right and bottom of its first occurrence (all -1 when
// it is not there).
struct Where {
  double left = -1, top = -1, right = -1, bottom = -1;
};
inline Where WordAt(const std::string& path, int page, const std::string& word) {
  const std::string p = std::to_string(page);
  const std::string html = Run("pdftotext -bbox -f " + p + " -l " + p + " " + Quoted(path) + " - 2>/dev/null");
  Where w;
  const size_t end = html.find(">" + word + "</word>");
  const size_t start = end == std::string::npos ? std::string::npos : html.rfind("<word ", end);
  if (start == std::string::npos) return w;
  const std::string tag = html.substr(start, end - start);
  auto attr = [&tag](const char* name) {
    const size_t at = tag.find(std::string(name) + "=\"");
    return at == std::string::npos ? -1.0 : std::atof(tag.c_str() + at + std::strlen(name) + 2) / 72;
  };
  w.left = attr("xMin");
  w.top = attr("yMin");
  w.right = attr("xMax");
  w.bottom = attr("yMax");
  return w;
}

// With CORVAN_SHOTS set, saves the page as DIR/NAME.png; true when saved.
inline bool Shot(const std::string& path, int page, const std::string& name) {
  const char* dir = std::getenv("CORVAN_SHOTS");
  if (dir == nullptr || *dir == 0) return false;
  const std::string p = std::to_string(page);
  Run("mkdir -p " + Quoted(dir));
  const std::string out = std::string(dir) + "/" + name;
  return std::system(("pdftoppm -png -r 80 -singlefile -f " + p + " -l " + p + " " + Quoted(path) + " " +
                      Quoted(out) + " 2>/dev/null")
                         .c_str()) == 0;
}

}  // namespace pdf

namespace pdf {

// A grey-scale picture of part of a page: x, y, w, h in inches from the
// paper's corner, at dpi pixels per inch; pixels row by row, 0 black.
struct Gray {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  int At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};
inline Gray GrayCrop(const std::string& path, int page, int dpi, double x, double y, double w, double h) {
  const std::string p = std::to_string(page);
  auto px = [dpi](double inches) { return std::to_string(static_cast<int>(inches * dpi + 0.5)); };
  const std::string pgm = Run("pdftoppm -gray -aaVector no -r " + std::to_string(dpi) + " -f " + p + " -l " + p + " -x " + px(x) +
                              " -y " + px(y) + " -W " + px(w) + " -H " + px(h) + " " + Quoted(path) + " 2>/dev/null");
  Gray g;
  std::istringstream in(pgm);
  std::string magic;
  int maxv = 0;
  in >> magic >> g.w >> g.h >> maxv;
  in.get();
  if (magic != "P5" || g.w <= 0 || g.h <= 0) return Gray{};
  g.px.resize(static_cast<size_t>(g.w) * g.h);
  in.read(reinterpret_cast<char*>(g.px.data()), static_cast<std::streamsize>(g.px.size()));
  return g;
}

}  // namespace pdf
