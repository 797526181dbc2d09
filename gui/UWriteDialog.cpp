/*
 * Builds a modal form on the stack, runs it and turns its fields into a TPuzzleRequest. The
 * widgets are children of the dialog and go with it on return, so their values are copied out
 * first. The Ok button follows the validator of the number field, so accepting implies a
 * well-formed number.
 */
#include "gui/UWriteDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "gui/UWindowLook.h"

std::optional<TPuzzleRequest> AskForPuzzle(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("WriteDialog"));
    dialog.setWindowTitle(QStringLiteral("Write a puzzle"));
    dialog.setFont(WindowFont());
    auto* number = new QLineEdit(&dialog);
    number->setObjectName(QStringLiteral("WriteNumber"));
    number->setPlaceholderText(QStringLiteral("2 to 9 digits, e.g. 354681"));
    // One digit from 1 to 9, then one to eight more: "10" passes, "07" is refused, and "7" may be
    // typed but is not yet acceptable. The field owns the validator.
    number->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[1-9][0-9]{1,8}")), number));
    auto* level = new QComboBox(&dialog);
    level->setObjectName(QStringLiteral("WriteLevel"));
    level->addItems({QStringLiteral("easy"), QStringLiteral("medium"), QStringLiteral("hard")});
    auto* seed = new QSpinBox(&dialog);
    seed->setObjectName(QStringLiteral("WriteSeed"));
    seed->setRange(0, 999999);
    seed->setValue(1);
    auto* clues = new QSpinBox(&dialog);
    clues->setObjectName(QStringLiteral("WriteClues"));
    clues->setRange(0, 100);
    // Shown in place of the minimum, so "any number" reaches the request as MaxClues 0.
    clues->setSpecialValueText(QStringLiteral("any number"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("Write"));
    // The field starts empty and textChanged fires only on a change, so the button must be
    // disabled by hand at first.
    ok->setEnabled(false);
    QObject::connect(number, &QLineEdit::textChanged, ok,
                     [number, ok] { ok->setEnabled(number->hasAcceptableInput()); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("The answer:"), number);
    form->addRow(QStringLiteral("Level:"), level);
    form->addRow(QStringLiteral("Seed:"), seed);
    form->addRow(QStringLiteral("At most clues:"), clues);
    form->addRow(buttons);
    // Escape and closing the window also end as rejected.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    TPuzzleRequest request;
    request.Number = number->text().toStdString();
    // The item's visible text is what gets parsed, so rewording or translating the entries above
    // changes the input of ReadPuzzleLevel.
    ReadPuzzleLevel(level->currentText().toStdString(), request.Level);
    request.Seed = static_cast<std::uint64_t>(seed->value());
    request.MaxClues = clues->value();
    return request;
}
