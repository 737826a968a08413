#pragma once

#include "libvideooverlay/cosdelementdatasource.h"

#include <QSharedPointer>

#include <memory>

namespace Tavrin::VideoOverlay {

class CVideoOverlayText;
class TemplateCaptionResolver;
class UnitsProvider;

// An overlay text made of a caption, a value and the value's unit: "Caption: " when the caption
// is shown, then value and unit right-justified to the record's "max_width". The caption follows
// the resolver (template, language); the value is set from outside. GUI thread.
class LIBVIDEOOVERLAY_EXPORT COsdTextDatasource : public COsdElementDatasource
{
    Q_OBJECT

public:
    // A line of the overlay's grid holds no more characters; a profile's larger "max_width"
    // would only pad with blanks that the picture's edge cuts off, at any cost.
    static constexpr int MaxJustifiedWidth = 54;

    COsdTextDatasource(const QSharedPointer<TemplateCaptionResolver> &captionResolver,
                       CVideoOverlayText *element, ElementParam &param);
    ~COsdTextDatasource() override;

    // Takes ownership; the previous provider is deleted.
    void setUnitProvider(UnitsProvider *provider);

    QString buildText() const;
    QString appendCaption() const;
    QString appendValue() const;
    QString appendUnit() const;

public slots:
    virtual void calculateCaption();
    void update();
    void setValue(const QString &newValue);
    void setCaption(const QString &newCaption);
    void renewCaption();

protected:
    CVideoOverlayText *m_textElement;
    QString m_caption;
    QString m_value;
    QSharedPointer<TemplateCaptionResolver> m_captionResolver;
    std::unique_ptr<UnitsProvider> m_unitProvider;
};

} // namespace Tavrin::VideoOverlay
