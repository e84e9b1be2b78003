// Marks a function that a shared library offers under its plain name.
#pragma once

#define RT_EXPORT extern "C" __attribute__((visibility("default")))
