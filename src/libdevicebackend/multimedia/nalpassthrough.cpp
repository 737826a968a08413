#include "libdevicebackend/multimedia/nalpassthrough.h"

#include <gst/base/gstbasetransform.h>

namespace {

struct NalPassThrough
{
    GstBaseTransform parent;
    gboolean updatePar;
    gint parN;
    gint parD;
};

struct NalPassThroughClass
{
    GstBaseTransformClass parent_class;
};

enum { PropUpdatePar = 1, PropParN, PropParD };

GstStaticPadTemplate sinkTemplate = GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS,
                                                            GST_STATIC_CAPS("video/x-h264"));
GstStaticPadTemplate srcTemplate = GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS,
                                                           GST_STATIC_CAPS("video/x-h264"));

void setProperty(GObject *object, guint id, const GValue *value, GParamSpec *pspec)
{
    auto *self = reinterpret_cast<NalPassThrough *>(object);
    switch (id) {
    case PropUpdatePar:
        self->updatePar = g_value_get_boolean(value);
        break;
    case PropParN:
        self->parN = g_value_get_int(value);
        break;
    case PropParD:
        self->parD = g_value_get_int(value);
        break;
    default:
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
    }
}

void getProperty(GObject *object, guint id, GValue *value, GParamSpec *pspec)
{
    auto *self = reinterpret_cast<NalPassThrough *>(object);
    switch (id) {
    case PropUpdatePar:
        g_value_set_boolean(value, self->updatePar);
        break;
    case PropParN:
        g_value_set_int(value, self->parN);
        break;
    case PropParD:
        g_value_set_int(value, self->parD);
        break;
    default:
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
    }
}

void classInit(gpointer klass, gpointer)
{
    GObjectClass *objectClass = G_OBJECT_CLASS(klass);
    objectClass->set_property = setProperty;
    objectClass->get_property = getProperty;
    const auto flags = GParamFlags(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS);
    g_object_class_install_property(objectClass, PropUpdatePar,
                                    g_param_spec_boolean("update-par", "Update PAR",
                                                         "Kept for compatibility", FALSE, flags));
    g_object_class_install_property(objectClass, PropParN,
                                    g_param_spec_int("par-n", "PAR numerator",
                                                     "Kept for compatibility", 0, G_MAXINT, 1,
                                                     flags));
    g_object_class_install_property(objectClass, PropParD,
                                    g_param_spec_int("par-d", "PAR denominator",
                                                     "Kept for compatibility", 1, G_MAXINT, 1,
                                                     flags));
    GstElementClass *elementClass = GST_ELEMENT_CLASS(klass);
    gst_element_class_add_static_pad_template(elementClass, &sinkTemplate);
    gst_element_class_add_static_pad_template(elementClass, &srcTemplate);
    gst_element_class_set_static_metadata(elementClass, "NAL pass-through", "Filter/Video",
                                          "Passes H.264 on unchanged", "corvane2 video backend");
    GST_BASE_TRANSFORM_CLASS(klass)->passthrough_on_same_caps = TRUE;
}

void instanceInit(GTypeInstance *instance, gpointer)
{
    auto *self = reinterpret_cast<NalPassThrough *>(instance);
    self->updatePar = FALSE;
    self->parN = 1;
    self->parD = 1;
    gst_base_transform_set_passthrough(GST_BASE_TRANSFORM(self), TRUE);
}

} // namespace

namespace Velk::Multimedia {

void registerNalPassThrough()
{
    static gsize done = 0;
    if (g_once_init_enter(&done)) {
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        GTypeInfo info{};
        info.class_size = sizeof(NalPassThroughClass);
        info.class_init = classInit;
        info.instance_size = sizeof(NalPassThrough);
        info.instance_init = instanceInit;
        const GType type = g_type_register_static(GST_TYPE_BASE_TRANSFORM, "NalPassThrough", &info,
                                                  GTypeFlags(0));
        gst_element_register(nullptr, "nalpassthrough", GST_RANK_NONE, type);
        g_once_init_leave(&done, 1);
    }
}

} // namespace Velk::Multimedia
