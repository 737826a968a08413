#pragma once

#include "libcatalogmodels/catalogitemmenuitemmodel.h"
#include "libcatalogmodels/catalogitemparametermodel.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

namespace Tavrin::CatalogModels {

// What the observation edit model needs of one catalog item: its menus from the top level down,
// one parameter per input field, its code and its id. A plain value; the models it holds live as
// long as some copy of their pointers does.
struct ObservationEditModelData
{
    QList<QSharedPointer<CatalogItemMenuItemModel>> menuModels;
    QList<QSharedPointer<CatalogItemParameterModel>> parameterModels;
    QString observationCode;
    QString catalogItemId;
};

} // namespace Tavrin::CatalogModels
