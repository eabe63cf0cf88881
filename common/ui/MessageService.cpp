#include "MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString boxTitle(QWidget* parent)
{
    QWidget* window = parent ? parent->window() : QApplication::activeWindow();
    return window ? window->windowTitle() : QApplication::applicationDisplayName();
}

} // namespace

void QtMessageService::information(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, boxTitle(parent), text, QMessageBox::Ok);
}

bool QtMessageService::confirm(QWidget* parent, const QString& question)
{
    return QMessageBox::question(parent, boxTitle(parent), question,
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        == QMessageBox::Ok;
}

void QtMessageService::error(QWidget* parent, const QString& message)
{
    QMessageBox::critical(parent, boxTitle(parent), message, QMessageBox::Ok);
}

MessageService::SaveChoice QtMessageService::askToSave(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Warning, boxTitle(parent), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // Enter keeps the work, Escape and the window's close button leave everything as it was.
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Don't Save"));
    switch (box.exec()) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::DontSave;
    default: return SaveChoice::Cancel;
    }
}
