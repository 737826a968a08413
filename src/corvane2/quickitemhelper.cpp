#include "quickitemhelper.h"

QuickItemHelper::QuickItemHelper(QObject *parent) : QObject(parent) { }

QuickItemHelper::~QuickItemHelper() = default;
