// Message boxes and the common file dialogs over Qt's own (non-native)
// dialogs, the same on every desktop and under the offscreen platform.
//
// Under the harness each box and dialog is built and shown exactly as in the
// program, then answered from the script instead of waiting for the user:
// message boxes through the foundation's recorder (which records the text),
// file dialogs through the harness's file script.
#include <cstdio>

#include <malloc.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPixmapCache>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_file_dialog.h"
#include "platform/ui/ui_internal.h"

namespace {

QWidget* UiQ_OwnerWidget(UiHandle owner) {
  UiDlgRec* d = UiQ_Dlg(UiQ_TopDialog(owner));
  if (d && d->w) return d->w;
  QWidget* a = QApplication::activeModalWidget();
  return a ? a : QApplication::activeWindow();
}

// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||" -> Qt name filters
// "Text Files (*.txt)", "All Files (*)". Qt reads the patterns from the
// parentheses of the name, so a label that already shows its pattern in
// parentheses has that part replaced, never a second one added.
QStringList UiQ_Filters(const std::string& spec) {
  QStringList parts = UiQ_Str(spec).split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString label = parts[i].trimmed();
    if (label.endsWith(QLatin1Char(')'))) {
      const qsizetype open = label.lastIndexOf(QLatin1Char('('));
      if (open >= 0) label = label.left(open).trimmed();
    }
    QString pat = parts[i + 1];
    pat.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (pat == QLatin1String("*.*")) pat = QStringLiteral("*");
    out << label + QStringLiteral(" (") + pat + QStringLiteral(")");
  }
  return out;
}

QString UiQ_NativePath(const std::string& s) { return QString::fromStdString(s); }

// What a file dialog leaves behind, dropped once it has gone (declared
// before the dialog):
// - the pixmaps of its tool buttons and file icons, which it paints through
//   the style's pixmap cache under keys no later window asks for (some
//   15 KB a dialog, until the cache was full): the cache is emptied, as the
//   toolkit does when one of its windows goes;
// - the pages of its model of the folder: some 80 small blocks a file, most
//   made by its file-information thread in a heap of that thread's (over
//   3,000 files some 250,000 blocks, 3 MB there and 2 MB in the main heap),
//   all freed with the dialog but kept resident by the heap, which gives
//   back only what lies at its top: each opening over a large folder left
//   the process 1-2 MB larger. They are handed back to the system.
struct UiFileDlg_GoesWhole {
  UiFileDlg_GoesWhole() = default;
  UiFileDlg_GoesWhole(const UiFileDlg_GoesWhole&) = delete;
  UiFileDlg_GoesWhole& operator=(const UiFileDlg_GoesWhole&) = delete;
  ~UiFileDlg_GoesWhole() {
    QPixmapCache::clear();
    malloc_trim(0);
  }
};

// Qt's file dialog, with the paths it was confirmed with when the name
// typed is taken as it stands rather than as Qt reads it (chosen; empty:
// Qt's own reading, selectedFiles).
class UiQ_FileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  QStringList chosen;

 protected:
  // The text of the file-name field.
  QString Typed() const {
    const QLineEdit* le = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return le ? le->text() : QString();
  }
  // The path a name typed stands for: in the dialog's folder unless it is
  // a full path, with the default suffix when its name has no dot (as Qt
  // adds it).
  QString TypedPath(const QString& typed) const {
    QString path = QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed);
    const QFileInfo info(path);
    if (!defaultSuffix().isEmpty() && !info.isDir() && !info.fileName().contains(QLatin1Char('.')))
      path += QLatin1Char('.') + defaultSuffix();
    return path;
  }
};

// The path a driver types into the file dialogs (Ui_SetFileDialogTyping).
QString gUiFileTyping;

// Types the driver's path into the file-name field once the dialog is on
// the screen, and confirms it.
void UiFileDlg_TypeWhenShown(QPointer<QFileDialog> fd) {
  if (fd.isNull()) return;
  if (!fd->isVisible() || fd->windowHandle() == nullptr || !fd->windowHandle()->isExposed()) {
    QTimer::singleShot(5, fd, [fd] { UiFileDlg_TypeWhenShown(fd); });
    return;
  }
  if (auto* le = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
    le->setText(gUiFileTyping);
  else
    fd->selectFile(gUiFileTyping);
  QMetaObject::invokeMethod(fd.data(), "accept", Qt::QueuedConnection);
}

// Shows a set-up file dialog and gives back the chosen paths (empty on cancel).
std::vector<std::string> UiQ_RunFileDialog(UiQ_FileDialog& fd, const std::string& kind,
                                           const std::string& title, const std::string& proposed,
                                           const std::string& filter) {
  std::vector<std::string> out;
  if (gUiTestMode) {
    fd.setWindowModality(Qt::ApplicationModal);
    fd.show();
    QApplication::processEvents();
    std::vector<std::string> answer;
    std::vector<std::string> shown;
    for (const QString& f : fd.nameFilters()) shown.push_back(UiQ_Std(f));
    bool ok = UiQ_TestTakeFile(kind, title, proposed, filter, shown, answer);
    // The folder browser answers a folder that does not exist with a warning
    // box of its own, which no script can answer: such an answer cancels.
    if (ok && kind == "folder" && !answer.empty() && !QFileInfo(UiQ_NativePath(answer[0])).isDir()) {
      std::fprintf(stderr, "ui test: the folder \"%s\" does not exist; the folder browser is cancelled\n",
                   answer[0].c_str());
      ok = false;
    }
    if (ok && !answer.empty()) {
      // The answer is typed into the file-name field, as the user would.
      QString typed;
      if (kind == "folder" || answer.size() == 1) {
        typed = UiQ_NativePath(answer[0]);
      } else {
        fd.setDirectory(QFileInfo(UiQ_NativePath(answer[0])).absolutePath());
        QStringList names;
        for (const std::string& a : answer)
          names << QStringLiteral("\"") + QFileInfo(UiQ_NativePath(a)).fileName() + QStringLiteral("\"");
        typed = names.join(QLatin1Char(' '));
      }
      if (auto* le = fd.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        le->setText(typed);
      else
        fd.selectFile(typed);
      QMetaObject::invokeMethod(&fd, "accept", Qt::DirectConnection);
    } else {
      fd.reject();
    }
    QApplication::processEvents();
  } else {
    if (!gUiFileTyping.isEmpty()) {
      QPointer<QFileDialog> typed(&fd);
      QTimer::singleShot(0, &fd, [typed] { UiFileDlg_TypeWhenShown(typed); });
    }
    fd.exec();
  }
  if (fd.result() != QDialog::Accepted) return out;
  if (kind == "folder") {
    QStringList s = fd.selectedFiles();
    out.push_back((s.isEmpty() ? fd.directory().absolutePath() : s.first()).toStdString());
    return out;
  }
  // Each file chosen is a name as typed, wherever its caller takes it.
  for (const QString& s : fd.chosen.isEmpty() ? fd.selectedFiles() : fd.chosen) {
    out.push_back(QDir::toNativeSeparators(s).toStdString());
    Sys_NoteChosenPath(out.back());
  }
  return out;
}

void UiQ_SetUp(QFileDialog& fd, const UiFileDialogSpec& spec, const std::string& proposed) {
  fd.setOption(QFileDialog::DontUseNativeDialog, true);
  fd.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!spec.title.empty()) fd.setWindowTitle(UiQ_Str(spec.title));
  QStringList filters = UiQ_Filters(spec.filter);
  if (!filters.isEmpty()) {
    fd.setNameFilters(filters);
    int idx = spec.filterIndex - 1;
    if (idx >= 0 && idx < filters.size()) fd.selectNameFilter(filters[idx]);
  }
  if (!spec.defaultExt.empty()) fd.setDefaultSuffix(UiQ_Str(spec.defaultExt));
  fd.setDirectory(spec.initialDir.empty() ? QDir::currentPath() : UiQ_NativePath(spec.initialDir));
  if (!proposed.empty()) {
    QFileInfo fi(UiQ_NativePath(proposed));
    if (fi.isAbsolute() && fi.dir().exists()) fd.setDirectory(fi.absolutePath());
    fd.selectFile(fi.fileName());
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Message boxes
// ---------------------------------------------------------------------------

int Ui_MessageBox(const std::string& text, const std::string& title, unsigned flags) {
  Ui_Start();
  QMessageBox box(UiQ_OwnerWidget(0));
  box.setText(UiQ_Str(text));
  box.setWindowTitle(UiQ_Str(title));
  switch (flags & MsgBox_IconMask) {
    case MsgBox_IconError: box.setIcon(QMessageBox::Critical); break;
    case MsgBox_IconQuestion: box.setIcon(QMessageBox::Question); break;
    case MsgBox_IconExclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgBox_IconInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct B {
    QMessageBox::StandardButton qt;
    int id;
  };
  std::vector<B> buttons;
  switch (flags & MsgBox_ButtonMask) {
    case MsgBox_OkCancel: buttons = {{QMessageBox::Ok, MsgBox_IdOk}, {QMessageBox::Cancel, MsgBox_IdCancel}}; break;
    case MsgBox_YesNoCancel:
      buttons = {{QMessageBox::Yes, MsgBox_IdYes}, {QMessageBox::No, MsgBox_IdNo},
                 {QMessageBox::Cancel, MsgBox_IdCancel}};
      break;
    case MsgBox_YesNo: buttons = {{QMessageBox::Yes, MsgBox_IdYes}, {QMessageBox::No, MsgBox_IdNo}}; break;
    default: buttons = {{QMessageBox::Ok, MsgBox_IdOk}}; break;
  }
  QMessageBox::StandardButtons set;
  for (const B& b : buttons) set |= b.qt;
  box.setStandardButtons(set);
  box.setDefaultButton(buttons.front().qt);
  // Esc: Cancel where there is one, else the only button (OK); Yes/No has none.
  for (const B& b : buttons)
    if (b.id == MsgBox_IdCancel) box.setEscapeButton(b.qt);
  if ((flags & MsgBox_ButtonMask) == MsgBox_Ok) box.setEscapeButton(QMessageBox::Ok);
  // Task-modal boxes block every window of the program; the others their owner.
  box.setWindowModality((flags & MsgBox_TaskModal) || !box.parentWidget() ? Qt::ApplicationModal
                                                                          : Qt::WindowModal);
  int answer = 0;
  if (gUiTestMode) {
    box.show();
    QApplication::processEvents();
    answer = Msg_RecorderHandler(text, title, flags);
    QAbstractButton* hit = nullptr;
    for (const B& b : buttons)
      if (b.id == answer) hit = box.button(b.qt);
    if (hit)
      hit->click();
    else
      box.reject();
    QApplication::processEvents();
    return answer;
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (const B& b : buttons)
    if (clicked && clicked == box.button(b.qt)) answer = b.id;
  if (answer == 0) {
    // Closed without a button: the escape answer, as the platform gives.
    answer = (flags & MsgBox_ButtonMask) == MsgBox_Ok ? MsgBox_IdOk : MsgBox_IdCancel;
  }
  return answer;
}

void Ui_InstallMessageBoxes() { Msg_SetHandler(Ui_MessageBox); }

// ---------------------------------------------------------------------------
// File dialogs
// ---------------------------------------------------------------------------

namespace {

// The open dialogs take the name in the file-name field as it stands. Qt's
// own reads a '"' as the start of a list of names ("a" "b") and keeps only
// the quoted parts: a name typed with a quote in it opened another file
// of the folder, or none. The dialog that chooses several files keeps that
// list for a text that is nothing but quoted names, one or more, when the
// text as it stands names no file; any other text is one name. It opens
// only files that exist, and says so of a name that does not, staying
// open; the dialog of one file leaves that test to its callers.
class UiQ_OpenDialog : public UiQ_FileDialog {
 public:
  using UiQ_FileDialog::UiQ_FileDialog;

  void accept() override {
    chosen.clear();
    const QString typed = Typed();
    const bool several = fileMode() == QFileDialog::ExistingFiles;
    const QString path = TypedPath(typed);
    // No quote, and nothing to say of a missing file: Qt reads the name as
    // it stands, opens a folder, goes up for "..".
    if (typed.isEmpty() || (!typed.contains(QLatin1Char('"')) && (!several || QFileInfo::exists(path))))
      return QFileDialog::accept();
    QStringList paths{path};
    QStringList names;
    if (several && !QFileInfo::exists(path) && QuotedNames(typed, names)) {
      paths.clear();
      for (const QString& n : names) paths << TypedPath(n);
    } else if (QFileInfo(path).isDir()) {
      setDirectory(path);  // opens the folder, as Qt does
      return;
    }
    if (several)
      for (const QString& p : paths)
        if (!QFileInfo(p).isFile()) {
          // Qt's own words, in the program's box.
          Msg_Box(UiQ_Std(QFileInfo(p).fileName()) +
                      "\r\nFile not found.\r\nPlease verify the correct file name was given.",
                  UiQ_Std(windowTitle()), MsgBox_IconExclamation);
          return;
        }
    chosen = paths;
    QDialog::accept();
  }

 private:
  // A text made of quoted names alone ("a.txt" "b.txt"), each name
  // non-empty, blanks around them: true, with the names.
  static bool QuotedNames(const QString& text, QStringList& names) {
    names.clear();
    qsizetype at = 0;
    for (;;) {
      while (at < text.size() && text[at].isSpace()) ++at;
      if (at == text.size()) return !names.isEmpty();
      if (text[at] != QLatin1Char('"')) return false;
      const qsizetype end = text.indexOf(QLatin1Char('"'), at + 1);
      if (end < 0 || end == at + 1) return false;
      names << text.mid(at + 1, end - at - 1);
      at = end + 1;
      if (at < text.size() && !text[at].isSpace()) return false;
    }
  }
};

// The save dialog takes the name in its file-name field as it stands, or
// refuses it with a message and stays open. Qt's own reads a '"' as the
// start of a list of names ("a" "b"), keeping only a quoted part; closes on
// nothing, and says nothing, when the name is longer than the file system
// takes; and keeps a character that stands for bytes that were not text
// (a file listed under a name that is not UTF-8) as that character's own
// bytes, another name.
class UiQ_SaveDialog : public UiQ_FileDialog {
 public:
  using UiQ_FileDialog::UiQ_FileDialog;

  void accept() override {
    chosen.clear();
    const QString typed = Typed();
    if (typed.isEmpty()) return QFileDialog::accept();
    const QString path = TypedPath(typed);
    const QFileInfo info(path);
    if (info.isDir()) return QFileDialog::accept();  // opens the folder
    const std::string shown = Shown(path);
    if (typed.contains(QChar::ReplacementCharacter)) {
      Msg_Box("The file name holds bytes that are not text, so it cannot be saved under the name as it "
              "stands:\r\n" + shown,
              " ", MsgBox_IconError);
      return;
    }
    const long most = NameMax(info.absolutePath());
    if (QFile::encodeName(info.fileName()).size() > most) {
      Msg_Box("The file name is too long: a name in this folder holds at most " + std::to_string(most) +
                  " bytes.\r\n" + shown,
              " ", MsgBox_IconError);
      return;
    }
    if (!typed.contains(QLatin1Char('"'))) return QFileDialog::accept();
    chosen = QStringList{path};
    QDialog::accept();
  }

 private:
  // The most bytes a file name in folder may hold.
  static long NameMax(const QString& folder) {
    const long n = pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return n > 0 ? n : 255;
  }
  // A path for a message: at most 200 characters of it.
  static std::string Shown(const QString& path) {
    const std::string p = QDir::toNativeSeparators(path).toStdString();
    return p.size() <= 200 ? p : p.substr(0, 200) + " ...";
  }
};

}  // namespace

bool Ui_FileOpenDialog(UiHandle owner, std::string& path, const UiFileDialogSpec& spec) {
  Ui_Start();
  const UiFileDlg_GoesWhole goes;
  UiQ_OpenDialog fd(UiQ_OwnerWidget(owner));
  fd.setAcceptMode(QFileDialog::AcceptOpen);
  fd.setFileMode(QFileDialog::AnyFile);  // no must-exist test: the callers check
  UiQ_SetUp(fd, spec, path);
  std::vector<std::string> r = UiQ_RunFileDialog(fd, "open", spec.title, path, spec.filter);
  if (r.empty()) return false;
  path = r.front();
  return true;
}

bool Ui_FileSaveDialog(UiHandle owner, std::string& path, const UiFileDialogSpec& spec) {
  Ui_Start();
  const UiFileDlg_GoesWhole goes;
  UiQ_SaveDialog fd(UiQ_OwnerWidget(owner));
  fd.setAcceptMode(QFileDialog::AcceptSave);
  fd.setFileMode(QFileDialog::AnyFile);
  UiQ_SetUp(fd, spec, path);
  std::vector<std::string> r = UiQ_RunFileDialog(fd, "save", spec.title, path, spec.filter);
  if (r.empty()) return false;
  path = r.front();
  return true;
}

bool Ui_FileOpenMultiDialog(UiHandle owner, std::vector<std::string>& paths,
                            const UiFileDialogSpec& spec) {
  Ui_Start();
  const UiFileDlg_GoesWhole goes;
  UiQ_OpenDialog fd(UiQ_OwnerWidget(owner));
  fd.setAcceptMode(QFileDialog::AcceptOpen);
  fd.setFileMode(QFileDialog::ExistingFiles);
  UiQ_SetUp(fd, spec, "");
  std::vector<std::string> r = UiQ_RunFileDialog(fd, "multi", spec.title, "", spec.filter);
  if (r.empty()) return false;
  paths = r;
  return true;
}

bool Ui_FolderDialog(UiHandle owner, std::string& folder, const std::string& title) {
  Ui_Start();
  const UiFileDlg_GoesWhole goes;
  UiQ_FileDialog fd(UiQ_OwnerWidget(owner));
  fd.setOption(QFileDialog::DontUseNativeDialog, true);
  fd.setFileMode(QFileDialog::Directory);
  fd.setOption(QFileDialog::ShowDirsOnly, true);
  if (!title.empty()) fd.setWindowTitle(UiQ_Str(title));
  fd.setDirectory(folder.empty() ? QDir::currentPath() : UiQ_NativePath(folder));
  std::vector<std::string> r = UiQ_RunFileDialog(fd, "folder", title, folder, "");
  if (r.empty()) return false;
  folder = r.front();
  return true;
}

void Ui_SetFileDialogTyping(const std::string& path) { gUiFileTyping = UiQ_NativePath(path); }
