// Validator rule files (XML) of a template: read into their scopes and rules as the validator
// does. An odd-sized input is read as a node file.
#include "libvalidator/rule.h"
#include "libvalidator/validatordataaccess.h"
#include "libvalidator/validatorxmlreader.h"

#include "../fuzzsupport.h"

#include <QBuffer>

CORVANE_FUZZ_INITIALIZE

using namespace Tavrin::Validator;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer file;
    file.setData(Fuzz::bytes(data, size));
    ValidatorDataAccess access;
    ValidatorXmlReader reader(&file, size % 2 == 1, &access);
    reader.getAllRules();
    return 0;
}
