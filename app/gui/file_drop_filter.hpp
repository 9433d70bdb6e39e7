// A local file dropped anywhere on the window becomes the input path. The
// filter sits on the window and on the editors inside it, which would
// otherwise paste the file's address as text.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace bramblet {

class FileDropFilter : public QObject {
  Q_OBJECT

 public:
  FileDropFilter(std::function<void(const QString&)> on_file, QObject* parent);
  // Watches the widget for drops (and lets it accept them).
  void watch(class QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const QString&)> on_file_;
};

}  // namespace bramblet
