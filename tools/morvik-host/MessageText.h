#pragma once
// The host's text for one message received from Morvik.

#include "morvik.h"

#include <QString>
#include <QStringList>

// The message's name, such as "MSG_ADD_COLOR".
QString MessageName(int type);

// The message's name and the record's item name, tag, reference, rank and
// extents on the first line; one line per filled attribute slot after it.
QStringList DescribeMessage(int type, const morvik::T_HDFItem& item);
