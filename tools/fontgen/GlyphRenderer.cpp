// Runs convert without a shell (no quoting of the glyph) and reads the grey map it prints.
#include "GlyphRenderer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// The label text as convert reads it: '\' and '%' are its escapes, '@' names a file.
std::string LabelText(const std::string& text) {
  std::string out;
  // Works byte by byte: the bytes of a multi-byte UTF-8 character are all above 127, so they match
  // no escape and pass through. A lone "%" gives "label:%%".
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '%') out += "%%";
    else if (c == '@') out += "\\@";
    else out += c;
  }
  return "label:" + out;
}

bool ReadAll(int fd, std::vector<uint8_t>& out) {
  uint8_t buf[4096];
  for (;;) {
    // One read may return only part of the output; 0 comes once every write end of the pipe is
    // closed.
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0) return false;
    if (n == 0) return true;
    out.insert(out.end(), buf, buf + n);
  }
}

// A binary grey map: "P5", width, height, maximum, one blank, the samples.
bool ParsePgm(const std::vector<uint8_t>& d, GlyphCoverage& g) {
  size_t at = 0;
  auto token = [&](std::string& t) {
    t.clear();
    while (at < d.size() && std::isspace(d[at])) ++at;
    while (at < d.size() && !std::isspace(d[at])) t += static_cast<char>(d[at++]);
    return !t.empty();
  };
  std::string magic, w, h, max;
  if (!token(magic) || magic != "P5" || !token(w) || !token(h) || !token(max)) return false;
  // Skip just one blank: the last token stopped on it, and the first sample may itself have the
  // value of a blank, such as 32.
  ++at;
  g.width = std::stoi(w);
  g.height = std::stoi(h);
  if (std::stoi(max) != 255 || g.width <= 0 || g.height <= 0) return false;
  size_t n = static_cast<size_t>(g.width) * g.height;
  if (d.size() < at + n) return false;
  g.coverage.assign(d.begin() + static_cast<ptrdiff_t>(at), d.begin() + static_cast<ptrdiff_t>(at + n));
  return true;
}

}  // namespace

bool RenderGlyph(const std::string& fontFile, int pointSize, const std::string& text, GlyphCoverage& out) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return false;
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    dup2(pipeFd[1], 1);
    close(pipeFd[0]);
    close(pipeFd[1]);
    std::string size = std::to_string(pointSize), label = LabelText(text);
    const char* argv[] = {"convert", "-background", "black", "-fill", "white", "-font", fontFile.c_str(),
                          "-pointsize", size.c_str(), label.c_str(), "-depth", "8", "pgm:-", nullptr};
    execvp("convert", const_cast<char* const*>(argv));
    // Reached only if execvp fails. _exit leaves the stdio buffers copied from the parent
    // unflushed, and 127 makes the parent return false.
    _exit(127);
  }
  // With this end still open in the parent, ReadAll would wait forever for the end of the data.
  close(pipeFd[1]);
  std::vector<uint8_t> data;
  // Drain the pipe before waitpid: a child whose output fills the pipe blocks until it is read.
  bool ok = ReadAll(pipeFd[0], data);
  close(pipeFd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ParsePgm(data, out);
}
