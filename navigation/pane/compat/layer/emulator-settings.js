    // ---------------------------------------------------------------------------------------
    // The Flash emulator's settings: the Flash version it plays as, the fonts the program serves
    // for device text, and how it plays a movie (as the control did). The Flash bench reads this
    // part too, to give Chromium's copy of the emulator the same settings (bench/flash).

    const flashVersion = [10, 3, 183, 7];
    // The fonts the program serves for device text, by the names movies give them (the build's
    // list ZERAN_DEVICE_FONTS, put in with ';' between), and the ones Flash's own names stand for.
    const deviceFontFiles = '@ZERAN_DEVICE_FONTS@'.split(';');
    const defaultDeviceFonts = { sans: ['Arial'], serif: ['Times New Roman'],
                                 typewriter: ['Courier New'] };

    function emulatorSettings(folder) {
        const fonts = new URL(programFolder + 'fonts/', folder).href;
        return {
            autoplay: 'on',
            unmuteOverlay: 'hidden',
            splashScreen: false,
            preloader: false,
            letterbox: 'off',
            contextMenu: 'rightClickOnly',
            showSwfDownload: false,
            warnOnUnsupportedContent: false,
            favorFlash: false,
            upgradeToHttps: false,
            compatibilityRules: false,
            logLevel: 'error',
            publicPath: folder,
            polyfills: true,
            playerVersion: flashVersion[0],
            openUrlMode: 'allow',
            allowNetworking: 'all',
            socketProxy: [],
            credentialAllowList: [],
            fontSources: deviceFontFiles.map(name => fonts + name + '.ttf'),
            defaultFonts: defaultDeviceFonts,
        };
    }
