#pragma once

namespace Morvik::Objects {

// The polymorphic base of every element of a model's node list.
class Group {
public:
    Group() = default;
    Group(const Group&) = default;
    Group& operator=(const Group&) = default;
    virtual ~Group();

    // Set by the model package reader on the node after which its stream holds
    // no more data; the graphics core reacts to it when nodes arrive one by
    // one. Nothing in this library reads it.
    bool isLast = false;
};

} // namespace Morvik::Objects
