#pragma once

#include <QString>

// What the key reader library's static initialiser saw of the overlay's element keys.
QString keysSeenAtStaticInitialisation();
