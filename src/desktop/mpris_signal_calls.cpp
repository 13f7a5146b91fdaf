#include "desktop/mpris_signal_calls.h"

#include <QDBusAbstractAdaptor>
#include <QMetaMethod>
#include <QObject>

namespace lumeq {

void answerCallsSentAsSignals(QDBusConnection& bus, const QString& path, QObject& object) {
    for (QObject* child : object.children()) {
        auto* adaptor = qobject_cast<QDBusAbstractAdaptor*>(child);
        if (!adaptor) continue;
        const QMetaObject* meta = adaptor->metaObject();
        const int info = meta->indexOfClassInfo("D-Bus Interface");
        if (info < 0) continue;
        const QString interface = QString::fromLatin1(meta->classInfo(info).value());
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Public) continue;
            // What SLOT() makes of the slot's signature.
            const QByteArray slot = QByteArray::number(QSLOT_CODE) + method.methodSignature();
            bus.connect(QString(), path, interface, QString::fromLatin1(method.name()), adaptor, slot.constData());
        }
    }
}

}  // namespace lumeq
