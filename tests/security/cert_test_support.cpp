// What the certificate tests share (see cert_test_support.h).
#include "security/cert_test_support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "foundation/text_file.h"
#include "platform/sys/message_box.h"
#include "platform/sys/shell.h"
#include "security/cert_decode.h"
#include "security/cert_pem.h"
#include "security/cert_trace.h"

namespace fs = std::filesystem;

namespace {

// A text as one word of a shell command line.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

std::string Cmd_Output(const std::string& command, int* status, bool mergeErr) {
  std::string line = command + (mergeErr ? " 2>&1" : " 2>/dev/null");
  FILE* p = popen(line.c_str(), "r");
  std::string out;
  if (p == nullptr) {
    if (status) *status = -1;
    return out;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int rc = pclose(p);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

bool Openssl_Available() { return Sys_ProgramExists("openssl"); }

size_t CountLines(const std::vector<std::string>& lines, const std::string& line) {
  size_t n = 0;
  for (const std::string& l : lines) n += l == line;
  return n;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

TempFolder::TempFolder() {
  std::string t = (fs::temp_directory_path() / "corvan_cert_XXXXXX").string();
  path = mkdtemp(t.data()) ? t : std::string();
}

TempFolder::~TempFolder() {
  std::error_code ec;
  if (!path.empty()) fs::remove_all(path, ec);
}

std::vector<uint8_t> HexBytes(const std::string& hex) {
  std::vector<uint8_t> out;
  int hi = -1;
  for (char c : hex) {
    int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (v < 0) continue;
    if (hi < 0) {
      hi = v;
    } else {
      out.push_back(static_cast<uint8_t>(hi << 4 | v));
      hi = -1;
    }
  }
  return out;
}

std::vector<uint8_t> Pem_To_Der(const std::vector<uint8_t>& pem) {
  std::string text(pem.begin(), pem.end());
  size_t a = text.find("-----", text.find("-----BEGIN") + 10);
  size_t b = text.find("-----END");
  if (a == std::string::npos || b == std::string::npos) return {};
  std::vector<uint8_t> out;
  uint32_t acc = 0;
  int bits = 0;
  for (size_t i = a + 5; i < b; ++i) {
    const char c = text[i];
    int v = c >= 'A' && c <= 'Z' ? c - 'A' : c >= 'a' && c <= 'z' ? c - 'a' + 26 : c >= '0' && c <= '9' ? c - '0' + 52
            : c == '+' ? 62 : c == '/' ? 63 : -1;
    if (v < 0) continue;
    acc = acc << 6 | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> bits));
    }
  }
  return out;
}

std::string ToHex(const uint8_t* p, size_t n) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += d[p[i] >> 4];
    s += d[p[i] & 15];
  }
  return s;
}

std::string Reference_Sha1(const std::string& path) { return Reference_Sha1(std::vector<std::string>{path})[0]; }

std::vector<std::string> Reference_Sha1(const std::vector<std::string>& paths) {
  std::string command = "openssl dgst -sha1 -r";
  for (const std::string& p : paths) command += " " + Quote(p);
  std::istringstream out(Cmd_Output(command));
  std::vector<std::string> digests;
  for (std::string line; std::getline(out, line);) digests.push_back(line.substr(0, 40));
  digests.resize(paths.size());
  return digests;
}

// ---- DER built in the test ----

std::vector<uint8_t> Der_Tlv(uint8_t tag, const std::vector<uint8_t>& value) {
  std::vector<uint8_t> out = {tag};
  size_t n = value.size();
  if (n < 128) {
    out.push_back(static_cast<uint8_t>(n));
  } else if (n < 256) {
    out.insert(out.end(), {0x81, static_cast<uint8_t>(n)});
  } else {
    out.insert(out.end(), {0x82, static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)});
  }
  out.insert(out.end(), value.begin(), value.end());
  return out;
}

std::vector<uint8_t> Der_Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<uint8_t> Der_RsaCert(const std::string& cn, size_t modulusLen, bool withKey) {
  using B = std::vector<uint8_t>;
  const B sha256Rsa = Der_Tlv(0x30, Der_Cat({Der_Tlv(0x06, {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x0B}),
                                             B{0x05, 0x00}}));
  const B name = Der_Tlv(
      0x30, Der_Tlv(0x31, Der_Tlv(0x30, Der_Cat({Der_Tlv(0x06, {0x55, 0x04, 0x03}), Der_Tlv(0x0C, B(cn.begin(), cn.end()))}))));
  const std::string from = "200101000000Z", to = "20401231235959Z";
  const B validity =
      Der_Tlv(0x30, Der_Cat({Der_Tlv(0x17, B(from.begin(), from.end())), Der_Tlv(0x18, B(to.begin(), to.end()))}));
  B modulus(modulusLen + 1, 0xA5);
  modulus[0] = 0x00;
  modulus[1] = 0xC3;
  const B rsaKey = Der_Tlv(0x30, Der_Cat({Der_Tlv(0x02, modulus), Der_Tlv(0x02, {0x01, 0x00, 0x01})}));
  const B spki = Der_Tlv(
      0x30, Der_Cat({Der_Tlv(0x30, Der_Cat({Der_Tlv(0x06, {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01}),
                                            B{0x05, 0x00}})),
                     Der_Tlv(0x03, Der_Cat({B{0x00}, rsaKey}))}));
  const B tbs = Der_Tlv(0x30, Der_Cat({Der_Tlv(0xA0, Der_Tlv(0x02, {0x02})), Der_Tlv(0x02, {0x01, 0x02}), sha256Rsa,
                                       name, validity, name, withKey ? spki : B{}}));
  return Der_Tlv(0x30, Der_Cat({tbs, sha256Rsa, Der_Tlv(0x03, Der_Cat({B{0x00}, B(256, 0x5A)}))}));
}

// ---- The corpus ----

namespace {

// The extensions of the "many extensions" certificates: every kind a root
// certificate carries, long subject alternative names and a comment long
// enough for a two-byte length.
std::string RequestConfig(const char* stringMask) {
  std::string c = std::string("[ req ]\ndistinguished_name = dn\nstring_mask = ") + stringMask +
                  "\n[ dn ]\n[ many ]\n"
                  "basicConstraints = critical, CA:TRUE, pathlen:2\n"
                  "keyUsage = critical, keyCertSign, cRLSign, digitalSignature\n"
                  "extendedKeyUsage = serverAuth, clientAuth, codeSigning, emailProtection\n"
                  "subjectKeyIdentifier = hash\n"
                  "authorityKeyIdentifier = keyid:always\n"
                  "certificatePolicies = 2.5.29.32.0, 1.3.6.1.4.1.55555.1.2.3\n"
                  "crlDistributionPoints = URI:http://crl.example.com/corvan-root.crl\n"
                  "authorityInfoAccess = OCSP;URI:http://ocsp.example.com/, caIssuers;URI:http://ca.example.com/r.cer\n"
                  "nsComment = \"";
  for (int i = 0; i < 30; ++i) c += "Corvan test root certificate. ";
  c += "\"\nsubjectAltName = @alt\n[ alt ]\n";
  for (int i = 1; i <= 40; ++i) c += "DNS." + std::to_string(i) + " = module-" + std::to_string(i) + ".trucks.example.com\n";
  c += "IP.1 = 10.20.30.40\nemail.1 = service@example.com\n[ few ]\nbasicConstraints = CA:TRUE\n";
  c += "[ ca ]\ndefault_ca = cd\n[ cd ]\ndatabase = ca/index.txt\nnew_certs_dir = ca\nserial = ca/serial\n"
       "default_md = sha256\npolicy = pol\nunique_subject = no\nemail_in_dn = no\n[ pol ]\ncommonName = supplied\n";
  return c;
}

struct Recipe {
  const char* name;
  const char* key;      // "rsa:2048", "ec:prime256v1"
  const char* md;       // "-sha256"
  const char* subject;  // -subj
  const char* how;      // "many", "few", "v1", "ca START END", "serial HEX"
  const char* days;
  const char* mask;     // string mask: "utf8only" or "default"
};

const Recipe kRecipes[] = {
    {"rsa2048_sha256", "rsa:2048", "-sha256", "/C=US/O=Corvan Test/CN=Corvan Root RSA 2048", "many", "12000", "default"},
    {"rsa4096_sha512_utf8", "rsa:4096", "-sha512",
     "/C=DE/L=Z\xC3\xBCrich/O=Pr\xC3\xBC" "fstelle \xC3\x84\xC3\xB6\xC3\xBC/CN=Wurzel Gr\xC3\xB6\xC3\x9F" "e 4096",
     "many", "400", "utf8only"},
    {"rsa1024_sha1_short", "rsa:1024", "-sha1", "/CN=A", "few", "30", "default"},
    {"rsa2048_sha384_long", "rsa:2048", "-sha384",
     "/C=US/ST=Commonwealth of Pennsylvania/L=Industrial Park North Building Seven/"
     "O=Corvan Fleet Services Incorporated Engineering Department/"
     "OU=Telematics Root Certificate Authority Operations Group 42/"
     "CN=Corvan Telematics Root Certificate Authority Generation 02 ab",
     "many", "12000", "utf8only"},
    {"rsa_cn64", "rsa:1024", "-sha256", "/O=Long Name Org/CN=0123456789012345678901234567890123456789012345678901234567890123",
     "few", "30", "default"},
    {"rsa_two_cn", "rsa:1024", "-sha256", "/CN=First Name/O=Middle Org/CN=Second Name", "few", "30", "default"},
    {"rsa_multivalue_rdn", "rsa:1024", "-sha256", "/C=US/CN=Multi+O=Valued Org/OU=After", "mv", "30", "utf8only"},
    {"ec256_sha256", "ec:prime256v1", "-sha256", "/O=Corvan/CN=Corvan Root EC", "many", "12000", "default"},
    {"ec256_sha384", "ec:prime256v1", "-sha384", "/C=US/CN=Corvan EC SHA384", "few", "400", "utf8only"},
    {"ec256_sha512_v1", "ec:prime256v1", "-sha512", "/CN=Corvan EC Version 1", "v1", "400", "default"},
    {"ec256_sha1", "ec:prime256v1", "-sha1", "/CN=Corvan EC SHA1", "few", "400", "default"},
    {"ec384", "ec:secp384r1", "-sha384", "/CN=Corvan EC P-384", "few", "400", "default"},
    {"rsa_md5", "rsa:1024", "-md5", "/CN=Corvan MD5", "few", "30", "default"},
    {"rsa_sha224", "rsa:1024", "-sha224", "/CN=Corvan SHA224", "few", "30", "default"},
    {"rsa_v1", "rsa:1024", "-sha256", "/C=US/CN=Corvan Version 1", "v1", "30", "default"},
    {"rsa_serial_lead0", "rsa:1024", "-sha256", "/CN=Corvan Serial",
     "serial 0x80112233445566778899AABBCCDDEEFF00112233", "30", "default"},
    {"ec_dates_1950_9999", "ec:prime256v1", "-sha256", "/CN=Corvan No End", "ca 500101000000Z 99991231235959Z", "", "default"},
    {"ec_dates_1949_2050", "ec:prime256v1", "-sha256", "/CN=Corvan Generalized", "ca 19491231235959Z 20500101000000Z", "",
     "default"},
    {"rsa_dates_2049", "rsa:1024", "-sha256", "/CN=Corvan UTC 2049", "ca 200101000000Z 491231235959Z", "", "default"},
};

bool Run(const std::string& dir, const std::string& command, std::string& log) {
  int rc = 0;
  log += "$ " + command + "\n" + Cmd_Output("cd " + Quote(dir) + " && " + command, &rc, true);
  return rc == 0;
}

bool MakeOne(const std::string& dir, const Recipe& r, std::string& log) {
  const std::string n = r.name;
  std::string key = n + ".key";
  std::string k = r.key;
  bool ok = k.rfind("ec:", 0) == 0
                ? Run(dir, "openssl ecparam -name " + k.substr(3) + " -genkey -noout -out " + key, log)
                : Run(dir, "openssl genrsa -out " + key + " " + k.substr(4), log);
  if (!ok) return false;
  const std::string cnf = std::string("req_") + r.mask + ".cnf";
  const std::string subj = "-subj " + Quote(r.subject) + (std::string(r.mask) == "utf8only" ? " -utf8" : "");
  std::string how = r.how;
  std::string pem = n + ".pem";
  if (how == "many" || how == "few" || how == "mv") {
    const std::string ext = how == "mv" ? "few -multivalue-rdn" : how;
    ok = Run(dir, "openssl req -x509 -new -config " + cnf + " -key " + key + " " + subj + " " + r.md + " -days " +
                      r.days + " -extensions " + ext + " -out " + pem, log);
  } else if (how == "v1" || how.rfind("serial", 0) == 0) {
    ok = Run(dir, "openssl req -new -config " + cnf + " -key " + key + " " + subj + " -out " + n + ".csr", log);
    std::string serial = how == "v1" ? "" : " -set_serial " + how.substr(7);
    ok = ok && Run(dir, "openssl x509 -req -in " + n + ".csr -key " + key + " " + r.md + serial + " -days " + r.days +
                            " -out " + pem, log);
  } else {
    std::istringstream in(how);
    std::string word, start, end;
    in >> word >> start >> end;
    ok = Run(dir, "openssl req -new -config " + cnf + " -key " + key + " " + subj + " -out " + n + ".csr", log);
    ok = ok && Run(dir, "openssl ca -batch -notext -config " + cnf + " -selfsign -keyfile " + key + " -in " + n +
                            ".csr -md " + std::string(r.md).substr(1) + " -startdate " + start + " -enddate " + end +
                            " -out " + pem, log);
  }
  ok = ok && Run(dir, "openssl x509 -in " + pem + " -outform DER -out " + n + ".der", log);
  if (!ok) return false;
  // The CR LF form with blank lines after the begin line and line ends
  // after the end line, and the bare Base64 body.
  std::string text;
  {
    std::ifstream f(dir + "/" + pem);
    std::stringstream ss;
    ss << f.rdbuf();
    text = ss.str();
  }
  std::string crlf, body;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    crlf += line + "\r\n";
    if (line.rfind("-----BEGIN", 0) == 0) crlf += "\r\n  \r\n";
    else if (line.rfind("-----", 0) != 0) body += line + "\n";
  }
  crlf += "\r\n\r\n";
  WriteText(dir + "/" + n + ".crt", crlf);
  WriteText(dir + "/" + n + ".b64", body);
  return true;
}

// One corpus per build of this test program: keyed by its path and time.
std::string CorpusPrefix() {
  std::string exe = fs::read_symlink("/proc/self/exe").string();
  return "corvan_cert_corpus_" + std::to_string(getuid()) + "_" + std::to_string(std::hash<std::string>{}(exe)) + "_";
}

std::string CorpusFolder() {
  struct stat st {};
  stat("/proc/self/exe", &st);
  return (fs::temp_directory_path() / (CorpusPrefix() + std::to_string(st.st_mtime))).string();
}

// The corpora of earlier builds of the same program.
void RemoveOldCorpora(const std::string& keep) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::temp_directory_path(), ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind(CorpusPrefix(), 0) == 0 && e.path().string() != keep && e.path().string() != keep + ".lock")
      fs::remove_all(e.path(), ec);
  }
}

std::vector<CorpusCert> BuildCorpus() {
  std::vector<CorpusCert> out;
  if (!Openssl_Available()) {
    ADD_FAILURE() << "the openssl command is missing: the certificate corpus is made with it (Debian package openssl)";
    return out;
  }
  const std::string dir = CorpusFolder();
  int lock = open((dir + ".lock").c_str(), O_CREAT | O_RDWR, 0600);
  if (lock >= 0) flock(lock, LOCK_EX);
  std::string log;
  bool ok = fs::exists(dir + "/done");
  if (!ok) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    RemoveOldCorpora(dir);
    fs::create_directories(dir + "/ca");
    WriteText(dir + "/req_default.cnf", RequestConfig("default"));
    WriteText(dir + "/req_utf8only.cnf", RequestConfig("utf8only"));
    WriteText(dir + "/ca/index.txt", "");
    WriteText(dir + "/ca/serial", "1000\n");
    ok = true;
    // Each certificate in a thread of its own (key generation is the slow
    // part); those made with `openssl ca` share its database, so they are
    // made one after the other in one thread.
    std::vector<std::string> logs(std::size(kRecipes));
    std::vector<char> made(std::size(kRecipes), 0);
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
      for (size_t i = 0; i < std::size(kRecipes); ++i)
        if (std::string(kRecipes[i].how).rfind("ca ", 0) == 0) made[i] = MakeOne(dir, kRecipes[i], logs[i]);
    });
    for (size_t i = 0; i < std::size(kRecipes); ++i)
      if (std::string(kRecipes[i].how).rfind("ca ", 0) != 0)
        threads.emplace_back([&, i] { made[i] = MakeOne(dir, kRecipes[i], logs[i]); });
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < std::size(kRecipes); ++i) {
      ok = ok && made[i];
      log += logs[i];
    }
    if (ok) WriteText(dir + "/done", "");
  }
  if (lock >= 0) {
    flock(lock, LOCK_UN);
    close(lock);
  }
  if (!ok) {
    ADD_FAILURE() << "the certificate corpus could not be made:\n" << log;
    return out;
  }
  for (const Recipe& r : kRecipes) {
    std::string b = dir + "/" + r.name;
    out.push_back(CorpusCert{r.name, b + ".der", b + ".pem", b + ".crt", b + ".b64"});
  }
  return out;
}

}  // namespace

const std::vector<CorpusCert>& Cert_Corpus() {
  static const std::vector<CorpusCert> corpus = BuildCorpus();
  return corpus;
}

const CorpusCert& Corpus(const std::string& name) {
  static const CorpusCert none{};
  for (const CorpusCert& c : Cert_Corpus())
    if (c.name == name) return c;
  ADD_FAILURE() << "no corpus certificate " << name;
  return none;
}

std::vector<std::string> Corpus_AllFiles() {
  std::vector<std::string> files;
  if (Cert_Corpus().empty()) return files;
  for (const auto& e : fs::recursive_directory_iterator(CorpusFolder()))
    if (e.is_regular_file()) files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// ---- What openssl prints ----

namespace {

int Indent(const std::string& l) {
  size_t i = l.find_first_not_of(' ');
  return i == std::string::npos ? 0 : static_cast<int>(i);
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// "May  5 09:37:37 2011 GMT".
CertTimeRecord ParseDate(const std::string& s) {
  static const std::map<std::string, int> months = {{"Jan", 1}, {"Feb", 2}, {"Mar", 3}, {"Apr", 4},
                                                    {"May", 5}, {"Jun", 6}, {"Jul", 7}, {"Aug", 8},
                                                    {"Sep", 9}, {"Oct", 10}, {"Nov", 11}, {"Dec", 12}};
  std::istringstream in(s);
  std::string mon, hms;
  int day = 0, year = 0;
  in >> mon >> day >> hms >> year;
  CertTimeRecord t{};
  t.u16Year = static_cast<uint16_t>(year);
  t.u8Month = static_cast<uint8_t>(months.count(mon) ? months.at(mon) : 0);
  t.u8Day = static_cast<uint8_t>(day);
  t.u8Hour = static_cast<uint8_t>(std::atoi(hms.substr(0, 2).c_str()));
  t.u8Minute = static_cast<uint8_t>(std::atoi(hms.substr(3, 2).c_str()));
  t.u8Second = static_cast<uint8_t>(std::atoi(hms.substr(6, 2).c_str()));
  return t;
}

std::vector<uint8_t> StripZeros(std::vector<uint8_t> v) {
  size_t i = 0;
  while (i < v.size() && v[i] == 0) ++i;
  return std::vector<uint8_t>(v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
}

// The bytes of the hex number after "(0x" up to ")", an odd digit count
// read with a leading zero.
std::vector<uint8_t> HexNumber(const std::string& s) {
  std::string digits = s.substr(s.find("(0x") + 3);
  digits = digits.substr(0, digits.find(')'));
  if (digits.size() % 2) digits = "0" + digits;
  return StripZeros(HexBytes(digits));
}

// The big-endian bytes of a decimal number of up to 64 bits.
std::vector<uint8_t> NumberBytes(unsigned long long v) {
  std::vector<uint8_t> out;
  for (; v; v >>= 8) out.insert(out.begin(), static_cast<uint8_t>(v));
  return out;
}

}  // namespace

namespace {

const char* const kTextCommand = "openssl x509 -noout -text -nameopt multiline,utf8,-esc_msb ";

OpensslCert ParseOpensslText(const std::string& text) {
  OpensslCert c;
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // The hex lines indented under line i.
  auto hexBlock = [&](size_t& i) {
    std::string hex;
    const int base = Indent(lines[i]);
    while (i + 1 < lines.size() && Indent(lines[i + 1]) > base) hex += lines[++i];
    return HexBytes(hex);
  };
  bool inData = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string l = Trim(lines[i]);
    if (l.rfind("Version: ", 0) == 0) {
      c.version = std::atoi(l.c_str() + 9);
    } else if (l.rfind("Serial Number:", 0) == 0) {
      std::string rest = Trim(l.substr(14));
      if (rest.empty()) {
        c.serial = StripZeros(hexBlock(i));
      } else {
        size_t x = rest.find("(0x");
        c.serial = x == std::string::npos ? NumberBytes(std::stoull(rest)) : HexNumber(rest);
      }
    } else if (l.rfind("Signature Algorithm: ", 0) == 0 && inData) {
      c.sigAlg = l.substr(21);
      inData = false;
    } else if (l == "Issuer:" || l == "Subject:") {
      auto& cns = l == "Issuer:" ? c.issuerCN : c.subjectCN;
      int ind = Indent(lines[i]);
      while (i + 1 < lines.size() && Indent(lines[i + 1]) > ind) {
        std::string a = Trim(lines[++i]);
        // Attributes of one multi-valued RDN are joined by " + ".
        for (size_t at = 0; at != std::string::npos;) {
          size_t plus = a.find(" + ", at);
          std::string one = a.substr(at, plus == std::string::npos ? std::string::npos : plus - at);
          if (one.rfind("commonName ", 0) == 0) cns.push_back(one.substr(one.find("= ") + 2));
          at = plus == std::string::npos ? plus : plus + 3;
        }
      }
    } else if (l.rfind("Not Before: ", 0) == 0) {
      c.notBefore = ParseDate(l.substr(12));
    } else if (l.rfind("Not After : ", 0) == 0) {
      c.notAfter = ParseDate(l.substr(12));
    } else if (l.rfind("Public Key Algorithm: ", 0) == 0) {
      c.keyAlg = l.substr(22);
    } else if (l.rfind("Public-Key: (", 0) == 0) {
      c.keyBits = std::atoi(l.c_str() + 13);
    } else if (l == "Modulus:") {
      c.modulus = StripZeros(hexBlock(i));
    } else if (l.rfind("Exponent: ", 0) == 0) {
      size_t x = l.find("(0x");
      c.exponent = x == std::string::npos ? NumberBytes(std::stoull(l.substr(10))) : HexNumber(l);
    } else if (l == "pub:") {
      c.ecPoint = hexBlock(i);
    } else if (l.rfind("ASN1 OID: ", 0) == 0) {
      c.curve = l.substr(10);
    } else if (l == "Signature Value:") {
      c.signature = hexBlock(i);
    }
  }
  return c;
}

}  // namespace

OpensslCert Openssl_Fields(const std::string& path, bool der) {
  return ParseOpensslText(Cmd_Output(std::string(kTextCommand) + (der ? "-inform DER " : "") + "-in " + Quote(path)));
}

namespace {

// The folder of openssl's texts kept between runs: what openssl prints for a
// file depends only on the file's bytes and on the openssl build, so a second
// run (the sanitized suite after the plain one, the next clone) reads the
// text instead of starting openssl again for each of the system's CA
// certificates. Only files that stay are kept (not the corpus, which each
// build makes anew in the temporary folder). "" when there is no cache
// folder to write to.
const std::string& OpensslTextCache() {
  static const std::string dir = [] {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string base;
    if (xdg != nullptr && *xdg != '\0')
      base = xdg;
    else if (home != nullptr && *home != '\0')
      base = std::string(home) + "/.cache";
    if (base.empty()) return std::string();
    std::error_code ec;
    const std::string d = base + "/corvan-tests/openssl-text";
    fs::create_directories(d, ec);
    return ec ? std::string() : d;
  }();
  return dir;
}

// The cache's name for openssl's text of a file: FNV-1a over the openssl
// build (`openssl version -a`), the command and the file's bytes.
std::string OpensslTextKey(const std::vector<uint8_t>& bytes) {
  static const std::string build = Cmd_Output("openssl version -a") + kTextCommand;
  uint64_t h = 14695981039346656037ull;
  const auto mix = [&h](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
  for (char c : build) mix(static_cast<uint8_t>(c));
  for (uint8_t b : bytes) mix(b);
  char name[40];
  std::snprintf(name, sizeof name, "%016llx-%zu.txt", static_cast<unsigned long long>(h), bytes.size());
  return name;
}

}  // namespace

std::vector<OpensslCert> Openssl_Fields(const std::vector<std::string>& pemPaths) {
  // The texts not kept from an earlier run: eight openssl processes at a
  // time, each text into a file of its own, then kept (written under another
  // name and renamed, so a suite running beside this one reads none half
  // written).
  const std::string& cache = OpensslTextCache();
  TempFolder out;
  std::vector<std::string> texts(pemPaths.size());
  std::vector<std::string> keys(pemPaths.size());
  std::string list;
  const std::string temp = fs::temp_directory_path().string();
  for (size_t i = 0; i < pemPaths.size(); ++i) {
    if (!cache.empty() && pemPaths[i].rfind(temp, 0) != 0) keys[i] = OpensslTextKey(ReadBytes(pemPaths[i]));
    std::error_code ec;
    if (!keys[i].empty() && fs::is_regular_file(cache + "/" + keys[i], ec)) {
      const std::vector<uint8_t> kept = ReadBytes(cache + "/" + keys[i]);
      texts[i].assign(kept.begin(), kept.end());
    } else {
      list += out.path + "/" + std::to_string(i) + ".txt\n" + pemPaths[i] + "\n";
    }
  }
  if (!list.empty()) {
    WriteText(out.path + "/list", list);
    Cmd_Output("tr '\\n' '\\0' < " + Quote(out.path + "/list") + " | xargs -0 -n 2 -P 8 sh -c '" + kTextCommand +
               "-in \"$1\" > \"$0\"'");
  }
  std::vector<OpensslCert> fields;
  for (size_t i = 0; i < pemPaths.size(); ++i) {
    const std::string made = out.path + "/" + std::to_string(i) + ".txt";
    std::error_code ec;
    if (fs::is_regular_file(made, ec)) {
      const std::vector<uint8_t> text = ReadBytes(made);
      texts[i].assign(text.begin(), text.end());
      if (!keys[i].empty() && !texts[i].empty()) {
        const std::string kept = cache + "/" + keys[i], part = kept + "." + std::to_string(getpid());
        WriteText(part, texts[i]);
        fs::rename(part, kept, ec);
      }
    }
    fields.push_back(ParseOpensslText(texts[i]));
  }
  return fields;
}

// ---- Decoding ----

int16_t Decode_Bytes(const std::vector<uint8_t>& bytes, X509Cert& cert, RootCertRecord& root) {
  size_t n = bytes.size() < gCertFileData.size() ? bytes.size() : gCertFileData.size();
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), gCertFileData.begin());
  uint32_t derLength = 0;
  int16_t status = DecodeCertFile(gCertFileData.data(), static_cast<uint32_t>(n), derLength);
  if (status != 0) return status;
  return CryptoX509CertDecode(gCertDerPtr, static_cast<uint16_t>(derLength), root, cert);
}

int16_t Decode_File(const std::string& path, X509Cert& cert, RootCertRecord& root) {
  return Decode_Bytes(ReadBytes(path), cert, root);
}

// ---- A fresh start ----

void CertTest::SetUp() {
  keptStartFolder_ = gStartFolder;
  X509_Init();
  Msg_ResetRecorder();
  X509_TraceFileClose();
  gX509TraceDlg = 0;
}

void CertTest::TearDown() {
  X509_TraceFileClose();
  gStartFolder = keptStartFolder_;
  gX509TraceDlg = 0;
  Msg_ResetRecorder();
}

// ---- The trace ----

TraceCapture::TraceCapture() {
  keptStart_ = gStartFolder;
  gStartFolder = dir_.path;
  path_ = dir_.path + "/x509_Trace.txt";
  X509_TraceFileCreate();
}

TraceCapture::~TraceCapture() {
  X509_TraceFileClose();
  gStartFolder = keptStart_;
}

std::vector<std::string> TraceCapture::Lines() {
  X509_TraceFileClose();
  std::vector<std::string> lines;
  std::string text;
  for (uint8_t b : ReadBytes(path_)) text += static_cast<char>(b);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}
