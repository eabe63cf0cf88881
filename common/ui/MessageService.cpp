#include "MessageService.h"

#include <QApplication>
#include <QMessageBox>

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
