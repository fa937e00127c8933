#pragma once
// What the base form and the pieces it hosts (panels, row-list grids) draw alike, so a piece
// needs no form to look like one.

#include <QIcon>
#include <QRgb>

class QWidget;

// The images of the base form: 0/1/2 close (leave, enter, press), 3 delete glyph.
QIcon FormImage(int index);
// Fills a widget's background with a colour (the section bars, the panels).
void FillBackground(QWidget* w, QRgb argb);
