// Page printing over QPrinter: one job at a time, to a printer chosen in
// the print dialog or to a PDF file. The painter starts with the first
// drawing of a job, so that a job that prints nothing and is aborted leaves
// no file behind; a page break is made only when the next page gets drawing.
#include <QFile>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_print.h"

namespace {
struct UiPrintJob {
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPainter> painter;
  bool pageHasDrawing = false;
  bool breakPending = false;
  bool failed = false;
  QString pdfPath;
  QFont font;
  QColor color = Qt::black;
};
std::unique_ptr<UiPrintJob> gUiPrintJob;

void UiQ_PrepareJob(QPrinter* p) {
  p->setPageSize(QPageSize(QPageSize::Letter));
  p->setPageOrientation(QPageLayout::Portrait);
  // A quarter inch all round, what common printers cannot reach.
  p->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
  p->setFullPage(false);
}

// The painter for the next drawing: starts the first page, or the next one
// after a page break.
QPainter* UiQ_Painter() {
  UiPrintJob* j = gUiPrintJob.get();
  if (!j || j->failed) return nullptr;
  if (!j->painter) {
    j->painter = std::make_unique<QPainter>();
    if (!j->painter->begin(j->printer.get())) {
      j->failed = true;
      j->painter.reset();
      return nullptr;
    }
    j->breakPending = false;
  } else if (j->breakPending) {
    if (!j->printer->newPage()) {
      j->failed = true;
      return nullptr;
    }
    j->breakPending = false;
  }
  j->pageHasDrawing = true;
  j->painter->setFont(j->font);
  j->painter->setPen(QPen(j->color, 1));
  j->painter->setBrush(Qt::NoBrush);
  return j->painter.get();
}
}  // namespace

bool Ui_PrintBeginDialog(UiHandle owner, const std::string& docName, std::string& printerName) {
  Ui_Start();
  printerName.clear();
  if (gUiPrintJob) return false;
  auto job = std::make_unique<UiPrintJob>();
  job->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  UiQ_PrepareJob(job->printer.get());
  job->printer->setDocName(UiQ_Str(docName));
  if (gUiTestMode) {
    // Under the harness the dialog's answer comes from the file script: a
    // path prints to that PDF file, a cancel prints nothing.
    std::vector<std::string> answer;
    if (!UiQ_TestTakeFile("print", docName, "", "", {}, answer) || answer.empty()) return false;
    job->printer->setOutputFormat(QPrinter::PdfFormat);
    job->printer->setOutputFileName(QString::fromStdString(answer[0]));
    job->pdfPath = QString::fromStdString(answer[0]);
    printerName = "PDF";
  } else {
    if (QPrinterInfo::availablePrinters().isEmpty() && QPrinterInfo::defaultPrinter().isNull()) {
      // No system printer: the dialog still offers printing to a file.
    }
    UiDlgRec* o = UiQ_Dlg(UiQ_TopDialog(owner));
    QPrintDialog dlg(job->printer.get(), o ? o->w.data() : nullptr);
    dlg.setWindowTitle(QStringLiteral("Print"));
    if (dlg.exec() != QDialog::Accepted) return false;
    printerName = UiQ_Std(job->printer->printerName());
    if (printerName.empty() && !job->printer->outputFileName().isEmpty()) {
      printerName = "PDF";
      job->pdfPath = job->printer->outputFileName();
    }
    if (printerName.empty()) return false;
  }
  job->font = QFont(QStringLiteral("Times New Roman"));
  job->font.setPixelSize(job->printer->resolution() / 6);
  gUiPrintJob = std::move(job);
  return true;
}

bool Ui_PrintBeginPdf(const std::string& pdfPath, const std::string& docName) {
  Ui_Start();
  if (gUiPrintJob) return false;
  auto job = std::make_unique<UiPrintJob>();
  job->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  job->printer->setResolution(600);
  job->printer->setOutputFormat(QPrinter::PdfFormat);
  job->printer->setOutputFileName(QString::fromStdString(pdfPath));
  job->printer->setDocName(UiQ_Str(docName));
  job->printer->setCreator(QStringLiteral("Corvan Device Programmer"));
  UiQ_PrepareJob(job->printer.get());
  job->pdfPath = QString::fromStdString(pdfPath);
  job->font = QFont(QStringLiteral("Times New Roman"));
  job->font.setPixelSize(100);
  gUiPrintJob = std::move(job);
  return true;
}

bool Ui_PrintActive() { return gUiPrintJob != nullptr; }

UiPrintCaps Ui_PrintGetCaps() {
  UiPrintCaps c;
  if (!gUiPrintJob) return c;
  QPrinter* p = gUiPrintJob->printer.get();
  int res = p->resolution();
  c.dpiX = res;
  c.dpiY = res;
  QRect page = p->pageLayout().paintRectPixels(res);
  QRect paper = p->pageLayout().fullRectPixels(res);
  c.printableW = page.width();
  c.printableH = page.height();
  c.paperW = paper.width();
  c.paperH = paper.height();
  c.offsetX = page.left() - paper.left();
  c.offsetY = page.top() - paper.top();
  c.landscape = p->pageLayout().orientation() == QPageLayout::Landscape;
  return c;
}

bool Ui_PrintSetLandscape(bool landscape) {
  if (!gUiPrintJob) return false;
  return gUiPrintJob->printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool Ui_PrintStartPage() { return UiQ_Painter() != nullptr; }

void Ui_PrintSetFont(const std::string& face, int heightPx, bool bold) {
  if (!gUiPrintJob) return;
  QFont f(UiQ_Str(face));
  f.setPixelSize(heightPx < 1 ? 1 : heightPx);
  f.setBold(bold);
  gUiPrintJob->font = f;
}

void Ui_PrintSetTextColor(UiColor color) {
  if (gUiPrintJob) gUiPrintJob->color = UiQ_Color(color);
}

void Ui_PrintTextExtent(const std::string& text, int& w, int& h) {
  w = h = 0;
  if (!gUiPrintJob) return;
  QFontMetrics fm(gUiPrintJob->font, gUiPrintJob->printer.get());
  w = fm.horizontalAdvance(UiQ_Str(text));
  h = fm.height();
}

void Ui_PrintText(int x, int y, const std::string& text) {
  QPainter* p = UiQ_Painter();
  if (!p) return;
  QFontMetrics fm(gUiPrintJob->font, gUiPrintJob->printer.get());
  p->drawText(QPoint(x, y + fm.ascent()), UiQ_Str(text));
}

void Ui_PrintRect(int left, int top, int right, int bottom) {
  QPainter* p = UiQ_Painter();
  if (!p) return;
  p->drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

bool Ui_PrintNewPage() {
  UiPrintJob* j = gUiPrintJob.get();
  if (!j || j->failed) return false;
  if (j->painter && j->pageHasDrawing) {
    j->breakPending = true;
    j->pageHasDrawing = false;
  }
  return true;
}

bool Ui_PrintEnd() {
  if (!gUiPrintJob) return false;
  std::unique_ptr<UiPrintJob> j = std::move(gUiPrintJob);
  bool ok = !j->failed;
  if (!j->painter && ok) {
    // A job without drawing still gives one (empty) page.
    j->painter = std::make_unique<QPainter>();
    ok = j->painter->begin(j->printer.get());
  }
  if (j->painter && j->painter->isActive()) ok = j->painter->end() && ok;
  if (!ok && !j->pdfPath.isEmpty()) QFile::remove(j->pdfPath);
  return ok;
}

void Ui_PrintAbort() {
  if (!gUiPrintJob) return;
  std::unique_ptr<UiPrintJob> j = std::move(gUiPrintJob);
  if (j->painter && j->painter->isActive()) {
    j->printer->abort();
    j->painter->end();
  }
  if (!j->pdfPath.isEmpty()) QFile::remove(j->pdfPath);
}
