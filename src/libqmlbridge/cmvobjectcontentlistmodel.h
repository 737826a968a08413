#pragma once

#include "libqmlbridge/cmvtemplateloader.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include "libapplogic/cobjectcontentlistmodel.h"

#include <QList>
#include <QPointer>

// The form model as QML creates it: the base's rows, filled from the template of a template
// loader whenever that loader is ready and empty in every other state. The loader is not owned.
// GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVObjectContentListModel
    : public Tavrin::AppLogic::CObjectContentListModel
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::QmlWrapper::CMVTemplateLoader *templateLoader READ templateLoader WRITE
                       setTemplateLoader NOTIFY templateLoaderChanged)

public:
    explicit CMVObjectContentListModel(QObject *parent = nullptr);
    ~CMVObjectContentListModel() override;

    Tavrin::QmlWrapper::CMVTemplateLoader *templateLoader() const { return m_templateLoader; }
    void setTemplateLoader(Tavrin::QmlWrapper::CMVTemplateLoader *templateLoader);

    // The validation result of every row, in row order, after validateModel.
    Q_INVOKABLE QList<int> queryValidationResults() const;

signals:
    void templateLoaderChanged();

private slots:
    void onTemplateStatusChanged();

private:
    void updateDisplayedTemplate();

    // Guarded: a loader destroyed first reads as none.
    QPointer<Tavrin::QmlWrapper::CMVTemplateLoader> m_templateLoader;
};
