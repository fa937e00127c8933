#pragma once
// A page's control by its object name, as the form driver finds it: pages keep their controls
// to themselves, so tests look them up below the page that holds them.

#include <QObject>
#include <QString>
#include <QWidget>

// The first descendant of Root of type T named Name; null when there is none (Root null too).
template <class T = QWidget>
T* Named(const QObject* Root, const char* Name) {
  return Root ? Root->findChild<T*>(QString::fromLatin1(Name)) : nullptr;
}
