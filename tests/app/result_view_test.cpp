// The rendered preview shows the result file and nothing it names: no other
// file, device, FIFO, Qt resource or web address; only small data: images.
#include "gui/result_view.hpp"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>
#include <fstream>
#include <random>

#include "gui_fixture.hpp"

namespace bramblet::testing {
namespace {

const QSize kPictureSize(37, 23);

QByteArray png_bytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QImage small_picture() {
  QImage picture(kPictureSize, QImage::Format_RGB32);
  picture.fill(Qt::red);
  return picture;
}

// The size of the picture that a loaded resource holds; invalid for none.
QSize picture_size(const QVariant& resource) {
  switch (resource.userType()) {
    case QMetaType::QImage:
      return resource.value<QImage>().size();
    case QMetaType::QPixmap:
      return resource.value<QPixmap>().size();
    case QMetaType::QByteArray:
      return QImage::fromData(resource.toByteArray()).size();
    default:
      return {};
  }
}

QString data_address(const QByteArray& png) {
  return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// A result file in the work folder with a real picture, a style sheet and
// another page beside it.
class ResultViewTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    small_picture().save(QString::fromStdString((work / "picture.png").string()), "PNG");
    std::ofstream(work / "style.css") << "p { color: red }\n";
    std::ofstream(work / "other.html") << "<p>another page</p>\n";
    result = write_input("result.html", "<p>result</p>\n");
  }
  QUrl in_work(const char* name) {
    return QUrl::fromLocalFile(QString::fromStdString((work / name).string()));
  }
  fs::path result;
};

struct LoadCase {
  const char* name;
  QTextDocument::ResourceType type;
  // "work:NAME" is a file address in the work folder, "relative:NAME" the
  // bare name, "inline:small|big|huge" a PNG written as a data: address;
  // anything else is taken as it stands.
  const char* address;
  bool shown;
  friend void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }
};

class ResultViewLoading : public ResultViewTest, public ::testing::WithParamInterface<LoadCase> {
 protected:
  QUrl address_of(const std::string& address) {
    const std::size_t colon = address.find(':');
    const std::string kind = address.substr(0, colon);
    const QString rest = QString::fromStdString(address.substr(colon + 1));
    if (kind == "work") return in_work(rest.toUtf8().constData());
    if (kind == "relative") return QUrl(rest);
    if (kind != "inline") return QUrl(QString::fromStdString(address));
    if (rest == QLatin1String("small")) return QUrl(data_address(png_bytes(small_picture())));
    if (rest == QLatin1String("big")) {
      // Noise does not compress: well over the limit as a PNG.
      QImage noise(700, 700, QImage::Format_ARGB32);
      std::mt19937 random(7);
      for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) line[x] = static_cast<QRgb>(random());
      }
      const QByteArray png = png_bytes(noise);
      EXPECT_GT(png.size(), ResultView::kMaxInlineImageBytes);
      return QUrl(data_address(png));
    }
    // A few kilobytes that unpack to a picture of 5000 × 5000 pixels.
    QImage huge(5000, 5000, QImage::Format_Mono);
    huge.fill(0);
    const QByteArray png = png_bytes(huge);
    EXPECT_LT(png.size(), ResultView::kMaxInlineImageBytes);
    return QUrl(data_address(png));
  }
};

TEST_P(ResultViewLoading, LoadsOnlyTheResultAndSmallInlineImages) {
  const LoadCase& c = GetParam();
  ResultView view;
  view.show_result(result);
  const QUrl address = address_of(c.address);
  const QVariant loaded = view.loadResource(c.type, address);
  // Nothing at all would send the document to read the name itself.
  EXPECT_FALSE(loaded.isNull());
  if (c.type == QTextDocument::ImageResource) {
    const QSize size = picture_size(loaded);
    if (c.shown) {
      EXPECT_EQ(size, kPictureSize);
    } else {
      // A blank stand-in of a pixel at most, never the named picture.
      EXPECT_TRUE(size.width() <= 1 && size.height() <= 1) << size.width() << "x" << size.height();
    }
  } else {
    const QString content = loaded.userType() == QMetaType::QByteArray
                                ? QString::fromUtf8(loaded.toByteArray())
                                : loaded.toString();
    EXPECT_EQ(!content.isEmpty(), c.shown) << content.toStdString();
  }
}

constexpr auto kImage = QTextDocument::ImageResource;
constexpr auto kHtml = QTextDocument::HtmlResource;
constexpr auto kStyle = QTextDocument::StyleSheetResource;

INSTANTIATE_TEST_SUITE_P(
    Addresses, ResultViewLoading,
    ::testing::Values(LoadCase{"TheResultItself", kHtml, "work:result.html", true},
                      LoadCase{"AnotherPageBesideIt", kHtml, "work:other.html", false},
                      LoadCase{"PictureByFileAddress", kImage, "work:picture.png", false},
                      LoadCase{"PictureByRelativeName", kImage, "relative:picture.png", false},
                      LoadCase{"StyleSheetFile", kStyle, "work:style.css", false},
                      LoadCase{"QtResource", kImage,
                               "qrc:/qt-project.org/styles/commonstyle/images/file-16.png", false},
                      LoadCase{"WebAddress", kImage, "http://127.0.0.1:9/picture.png", false},
                      LoadCase{"SmallInlineImage", kImage, "inline:small", true},
                      LoadCase{"InlineImageOverTheByteLimit", kImage, "inline:big", false},
                      LoadCase{"InlineImageOfHugeDimensions", kImage, "inline:huge", false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ResultViewTest, PicturesNamedByTheResultAreNotShown) {
  std::ofstream(result) << "<ul><li><img src=\"picture.png\"> relative</li>"
                        << "<li><img src=\"" << (work / "picture.png").string() << "\"> path</li>"
                        << "<li><img src=\"" << in_work("picture.png").toString().toStdString()
                        << "\"> address</li></ul>\n";
  ResultView view;
  view.resize(400, 300);
  view.show_result(result);
  view.grab();  // lays out and paints every image
  EXPECT_THAT(view.toPlainText().toStdString(), ::testing::HasSubstr("relative"));
  for (const QUrl& name :
       {QUrl(QStringLiteral("picture.png")),
        QUrl(QString::fromStdString((work / "picture.png").string())), in_work("picture.png")}) {
    EXPECT_NE(picture_size(view.document()->resource(kImage, name)), kPictureSize)
        << name.toString().toStdString();
  }
}

// /dev/zero never ends and a FIFO without a writer never opens: read, either
// would hold the window for good. Rendered in a child process whose memory is
// capped and that an alarm ends if it hangs, so that a fault fails the test
// instead of stopping the run.
TEST_F(ResultViewTest, EndlessAndBlockingSourcesAreNeverOpened) {
  // The child starts afresh rather than as a copy of a process with threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path fifo = work / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(result) << "<p><img src=\"file:///dev/zero\"><img src=\"/dev/zero\">"
                        << "<img src=\"" << fifo.string() << "\"><img src=\"file://"
                        << fifo.string() << "\">"
                        << "<span style=\"background-image: url(/dev/zero)\">x</span></p>"
                        << "<link rel=\"stylesheet\" href=\"" << fifo.string() << "\">\n";
  const auto render = [&] {
    ::alarm(30);
    rlimit memory{};
    ::getrlimit(RLIMIT_AS, &memory);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    memory.rlim_cur = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (rlim_t{1} << 30);
    ::setrlimit(RLIMIT_AS, &memory);
    ResultView view;
    view.resize(400, 300);
    view.show_result(result);
    view.grab();
    for (const char* name : {"file:///dev/zero", "/dev/zero"}) {
      view.loadResource(kImage, QUrl(QString::fromLatin1(name)));
    }
    view.loadResource(kImage, QUrl::fromLocalFile(QString::fromStdString(fifo.string())));
    std::error_code ec;
    fs::remove_all(work, ec);  // the child's own folder; it skips TearDown
    std::_Exit(0);
  };
  EXPECT_EXIT(render(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace bramblet::testing
