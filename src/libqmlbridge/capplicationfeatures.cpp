/*
 * Constructs and destroys a plain QObject whose feature answer is fixed in the class.
 */
#include "libqmlbridge/capplicationfeatures.h"

namespace Tavrin::QmlWrapper {

CApplicationFeatures::CApplicationFeatures(QObject *parent) : QObject(parent) { }

CApplicationFeatures::~CApplicationFeatures() = default;

} // namespace Tavrin::QmlWrapper
