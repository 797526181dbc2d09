// Build tool: writes the user's guide (Markdown) as one HTML page, the
// page that the window's credit line opens.
// Usage: tarnwick-guide-html GUIDE.md GUIDE.html
#include <cstdio>

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// The anchor a heading gets on a Git host's page, which is what the
// guide's own contents links point at: lower case, punctuation dropped,
// blanks turned into hyphens.
QString AnchorOf(const QString& heading) {
    QString anchor;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) {
            anchor += c;
        } else if (c == QLatin1Char(' ')) {
            anchor += QLatin1Char('-');
        }
    }
    return anchor;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GUIDE.md GUIDE.html\n", argv[0]);
        return 2;
    }
    // Laying out text needs a GUI application, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s: %s\n", argv[1], qPrintable(source.errorString()));
        return 1;
    }
    QString markdown = QString::fromUtf8(source.readAll());
    // The comments that mark the guide's tested examples are for the tests.
    markdown.remove(QRegularExpression(QStringLiteral("<!--[^>]*-->\\n?")));

    QTextDocument guide;
    guide.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    for (QTextBlock block = guide.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0) {
            QTextCursor cursor(block);
            cursor.select(QTextCursor::BlockUnderCursor);
            cursor.setPosition(block.position());
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            QTextCharFormat anchor;
            anchor.setAnchor(true);
            anchor.setAnchorNames({AnchorOf(block.text())});
            cursor.mergeCharFormat(anchor);
        }
    }
    QString html = guide.toHtml();
    html.replace(QStringLiteral("<head>"),
                 QStringLiteral("<head><title>Tarnwick user's guide</title>"));

    QFile target(QString::fromLocal8Bit(argv[2]));
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        target.write(html.toUtf8()) < 0 || !target.flush()) {
        std::fprintf(stderr, "Cannot write %s: %s\n", argv[2], qPrintable(target.errorString()));
        return 1;
    }
    return 0;
}
