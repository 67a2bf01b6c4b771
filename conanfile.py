"""The argot framework as a Conan 2 package: `conan create .` builds it from
this tree and packages what `cmake --install --component development`
installs. Consumers use argot's own CMake package (find_package(argot):
argot::argot, argot::testing and the functions that ship a program), so the
recipe names its folder rather than have Conan write another one.
argot::config is left out: it needs toml++, which the recipe does not bring."""
import os

from conan import ConanFile
from conan.tools.cmake import CMake, CMakeToolchain, cmake_layout
from conan.tools.files import copy


class ArgotConan(ConanFile):
    name = "argot"
    version = "0.1.0"
    license = "MIT"
    description = "Command-line framework for C++20: commands, flags, help and shell completion"
    topics = ("command-line", "cli", "completion")
    package_type = "library"
    settings = "os", "arch", "compiler", "build_type"
    options = {"shared": [True, False], "fPIC": [True, False]}
    default_options = {"shared": False, "fPIC": True}
    exports_sources = ("CMakeLists.txt", "LICENSE", "argot/*", "cmake/*")

    def config_options(self):
        if self.settings.os == "Windows":
            del self.options.fPIC

    def configure(self):
        if self.options.shared:
            self.options.rm_safe("fPIC")

    def layout(self):
        cmake_layout(self)

    def generate(self):
        toolchain = CMakeToolchain(self)
        toolchain.cache_variables["ARGOT_BUILD_PROGRAM"] = False
        toolchain.cache_variables["ARGOT_BUILD_TESTS"] = False
        toolchain.cache_variables["ARGOT_INSTALL"] = True
        toolchain.cache_variables["ARGOT_CONFIG"] = False
        # Where package_info looks, rather than Debian's multiarch folder.
        toolchain.cache_variables["CMAKE_INSTALL_LIBDIR"] = "lib"
        toolchain.generate()

    def build(self):
        cmake = CMake(self)
        cmake.configure()
        cmake.build()

    def package(self):
        copy(self, "LICENSE", self.source_folder, os.path.join(self.package_folder, "licenses"))
        cmake = CMake(self)
        cmake.install(component="development")

    def package_info(self):
        # argot's own argotConfig.cmake, found through the build folders.
        self.cpp_info.set_property("cmake_find_mode", "none")
        self.cpp_info.builddirs = [os.path.join("lib", "cmake", "argot")]
        self.cpp_info.libs = ["argot_testing", "argot"]
        self.cpp_info.set_property("pkg_config_name", "argot")
