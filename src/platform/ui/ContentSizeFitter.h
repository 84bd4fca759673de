#pragma once
// ContentSizeFitter: sizes its own rectangle to what its content asks (typically the content
// of a scroll view growing with its rows).
#include "platform/ui/UIBehaviour.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return fit_[0]; }
    void set_horizontalFit(FitMode value) { fit_[0] = value; SetLayoutDirty(); }
    FitMode verticalFit() const { return fit_[1]; }
    void set_verticalFit(FitMode value) { fit_[1] = value; SetLayoutDirty(); }

    void SetLayout(int axis);

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
