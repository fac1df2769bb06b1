#pragma once

#include <memory>

namespace Corvane {
namespace HOST {

// Gives back an object of the XML library that is freed by its own release()
// (documents, serializers, outputs) when its owner goes.
struct XmlRelease {
    template <typename T>
    void operator()(T* object) const
    {
        object->release();
    }
};

template <typename T>
using XmlPtr = std::unique_ptr<T, XmlRelease>;

}  // namespace HOST
}  // namespace Corvane
