// Showing a form modally, and the result it closed with.  A detail window
// sets its result (mrOk, mrCancel) before it closes; a QDialog answers
// through exec().  Code that opens detail forms takes a ModalFormRunner, so
// tests can answer for the user.
#pragma once

#include <functional>

class QWidget;

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

using ModalFormRunner = std::function<int(QWidget* form)>;

// Shows the form as an application-modal window and waits until it is
// closed or hidden; answers its result: the "ModalResult" property of a
// plain form, mrOk or mrCancel for a QDialog.
int ShowModalForm(QWidget* form);
// The result a plain form closes with.
void SetModalResult(QWidget* form, int result);
int ModalResultOf(const QWidget* form);
