#include "gui/result_view.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QTextDocument>

namespace bramblet {
namespace {

// A blank pixel: a null image would make the document try the name as a
// file path itself.
QImage stand_in_image() {
  QImage pixel(1, 1, QImage::Format_ARGB32);
  pixel.fill(Qt::transparent);
  return pixel;
}

// The bytes of a data: address ("data:[type][;base64],payload"); empty when
// the address is malformed or holds more than the limit.
QByteArray data_url_bytes(const QUrl& url) {
  const QByteArray encoded = url.toEncoded();
  // Base64 needs four characters for three bytes; anything longer is over the limit.
  if (encoded.size() > ResultView::kMaxInlineImageBytes / 3 * 4 + 256) return {};
  const qsizetype comma = encoded.indexOf(',');
  if (comma < 0) return {};
  const QByteArray header = encoded.first(comma).toLower();
  const QByteArray payload = QByteArray::fromPercentEncoding(encoded.sliced(comma + 1));
  if (!header.endsWith(";base64")) return payload;
  auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? *decoded : QByteArray();
}

QImage inline_image(const QUrl& url) {
  QByteArray bytes = data_url_bytes(url);
  if (bytes.isEmpty() || bytes.size() > ResultView::kMaxInlineImageBytes) return stand_in_image();
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer);
  // A small file may still describe a huge picture: read the size first.
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > ResultView::kMaxInlineImageSide ||
      size.height() > ResultView::kMaxInlineImageSide) {
    return stand_in_image();
  }
  QImage image = reader.read();
  return image.isNull() ? stand_in_image() : image;
}

}  // namespace

ResultView::ResultView(QWidget* parent) : QTextBrowser(parent) {
  // A click on a link in a reference must not replace the result with the linked page.
  setOpenLinks(false);
  setOpenExternalLinks(false);
}

void ResultView::show_result(const std::filesystem::path& result_file) {
  const QUrl url = QUrl::fromLocalFile(QString::fromStdString(result_file.string()));
  result_ = url;
  if (source() == url) {
    reload();
  } else {
    setSource(url, QTextDocument::HtmlResource);
  }
  clearHistory();
}

void ResultView::show_plain_result(const std::filesystem::path& result_file, const QString& text) {
  result_ = QUrl::fromLocalFile(QString::fromStdString(result_file.string()));
  setPlainText(text);
  clearHistory();
}

QVariant ResultView::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::HtmlResource && !result_.isEmpty() && name == result_) {
    return QTextBrowser::loadResource(type, name);
  }
  if (type == QTextDocument::ImageResource) {
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
      return inline_image(name);
    }
    return stand_in_image();
  }
  return QString();
}

}  // namespace bramblet
