    // ---------------------------------------------------------------------------------------
    // Sniffing: pages ask who we are and take the branch written for the old engine.

    guarded('sniffing', () => {
        const appVersion = '4.0 (compatible; MSIE 7.0; Windows NT 5.1)';
        const answers = {
            appName: 'Microsoft Internet Explorer',
            appVersion: appVersion,
            userAgent: 'Mozilla/' + appVersion,
            userLanguage: 'ru',
            browserLanguage: 'ru',
            systemLanguage: 'ru',
        };
        for (const name of Object.keys(answers))
            define(navigator, name, { get: () => answers[name] });
        define(document, 'documentMode', { get: () => 7 });
    });

    // Error handlers of that time show the error's description.
    guarded('Error.description', () => {
        define(Error.prototype, 'description', {
            get() { return this.message; },
            set(value) { defineValue(this, 'description', value); },
        });
    });

