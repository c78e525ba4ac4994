# Sourced by play, test, bench and fuzz: installs the Debian packages the build needs, once.
GLYPHSTEAD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    libicu-dev nlohmann-json3-dev libfmt-dev libsqlite3-dev libcurl4-openssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
)
# What measure-window adds: a virtual display and the tool that tells when it is up.
GLYPHSTEAD_WINDOW_PACKAGES=(xvfb x11-utils)

glyphstead_install_missing() {
    local missing=()
    local package
    for package in "${GLYPHSTEAD_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:"
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
    echo "Installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

glyphstead_root() {
    cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd
}
