// A form class: what the guide lists and detail registrations keep to create
// a page or detail window later, and to ask "is this page of that class".
// One TFormClassInfo exists per form type, so classes compare by pointer:
//
//     TFormClass cls = FormClass<TfrmCropCriteria>();
//     QWidget* page = cls->Create(host);             // owned by host
//     if (cls == FormClass<TfrmCropCriteria>()) ...
//
// A form type needs Q_OBJECT (its class name is the meta-object's) and a
// constructor that takes the owner.
#pragma once

#include <QMetaObject>
#include <QString>

class QWidget;

struct TFormClassInfo
{
    const QMetaObject* Meta = nullptr;
    QWidget* (*Create)(QWidget* owner) = nullptr;

    QString ClassName() const { return Meta ? QString::fromLatin1(Meta->className()) : QString(); }
};
using TFormClass = const TFormClassInfo*;

template <class Form>
TFormClass FormClass()
{
    static const TFormClassInfo info{&Form::staticMetaObject,
                                     [](QWidget* owner) -> QWidget* { return new Form(owner); }};
    return &info;
}

// The class name of a form class, empty for none.
inline QString FormClassName(TFormClass cls)
{
    return cls ? cls->ClassName() : QString();
}
