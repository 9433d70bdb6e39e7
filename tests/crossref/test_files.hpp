// Scratch folders and files for the DOI lookup tests, and a certificate
// authority with a server certificate for 127.0.0.1 made on the spot.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bramblet::testing {

// Owns a fresh folder for the life of the object and deletes it with everything inside at the end
// of the scope. Paths obtained from it must not be used after that.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bramblet-crossref-XXXXXX");
    // mkdtemp replaces the X characters in place with a unique suffix and creates the folder, so
    // pattern holds the real name only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the same folder a second time, possibly while the other object still uses
  // it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::filesystem::path write_file(const std::filesystem::path& path,
                                        std::string_view content) {
  // Binary mode keeps line ends such as "\r\n" exactly as given. The stream is closed on return,
  // so the caller can read the file at once.
  std::ofstream out(path, std::ios::binary);
  out << content;
  return path;
}

struct TestCertificates {
  std::filesystem::path authority;  // the CA certificate a client must trust
  std::filesystem::path certificate;
  std::filesystem::path key;
};

// An authority and a server certificate for IP 127.0.0.1 signed by it, made
// with the openssl command in `dir`.
inline TestCertificates make_test_certificates(const std::filesystem::path& dir) {
  // Quotes a path for the shell, so that spaces in the folder name do not split it.
  const auto q = [](const std::filesystem::path& p) { return "'" + p.string() + "'"; };
  const auto ca_key = dir / "ca.key", ca = dir / "ca.pem", key = dir / "server.key",
             csr = dir / "server.csr", cert = dir / "server.pem", ext = dir / "server.ext";
  write_file(ext,
             "basicConstraints=CA:FALSE\n"
             "keyUsage=critical,digitalSignature,keyEncipherment\n"
             "extendedKeyUsage=serverAuth\n"
             "subjectAltName=IP:127.0.0.1\n");
  const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  const std::string commands[] = {
      "openssl req -x509" + ec + " -keyout " + q(ca_key) + " -out " + q(ca) +
          " -days 2 -subj '/CN=Bramblet test authority'"
          " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign",
      "openssl req" + ec + " -keyout " + q(key) + " -out " + q(csr) + " -subj '/CN=127.0.0.1'",
      "openssl x509 -req -in " + q(csr) + " -CA " + q(ca) + " -CAkey " + q(ca_key) +
          " -CAcreateserial -days 2 -out " + q(cert) + " -extfile " + q(ext),
  };
  // The order matters: the first command makes the authority, the second the server's key and
  // signing request, and the third signs that request with the authority's key. Output is
  // discarded, so the exception carries the command that failed.
  for (const auto& command : commands) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
      throw std::runtime_error("openssl failed: " + command);
  }
  return {ca, cert, key};
}

}  // namespace bramblet::testing
