// The rendered preview. A result is the user's own list, which may name any
// file or address in an image or style sheet; the view shows the result file
// itself and nothing else, so that a name such as /dev/zero, a FIFO or a file
// elsewhere on the disk is never opened. Small images written into the list
// as data: addresses are shown.
#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <filesystem>

namespace bramblet {

class ResultView : public QTextBrowser {
  Q_OBJECT

 public:
  // Larger data: images are not decoded, nor those wider or taller than this.
  static constexpr qsizetype kMaxInlineImageBytes = 1 << 20;
  static constexpr int kMaxInlineImageSide = 4096;

  explicit ResultView(QWidget* parent = nullptr);

  // Renders the result file afresh, also when it is the one shown already.
  void show_result(const std::filesystem::path& result_file);
  // A plain-text result: its lines as they are, one reference per line.
  void show_plain_result(const std::filesystem::path& result_file, const QString& text);

  // Loads the shown result as an HTML resource; answers every other request
  // with an empty stand-in (a data: image under the limits excepted), never
  // with nothing, since the document would then read the name on its own.
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QUrl result_;
};

}  // namespace bramblet
