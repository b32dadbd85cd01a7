// Runs before the game's main: the profile folder comes back from IndexedDB first, and is
// copied there again after each committed write and whenever the page is hidden.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var profileDir = '/profile';
  var params = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  var args = ['--profile', profileDir + '/tovarra.sqlite'];
  // ?replay=Level%201 plays that shipped level's replay and prints its outcome on the console.
  if (params.has('replay')) {
    args.push('--replay', Module['tovarraLevelsDir'] + '/' + params.get('replay') + '.replay');
  }
  if (params.has('seed')) {
    args.push('--seed', params.get('seed'));
  }
  Module['arguments'] = (Module['arguments'] || []).concat(args);
  // A replay's outcome is its exit code: 0 is a win.
  Module['onExit'] = function (code) {
    console.log('tovarra: exit ' + code);
  };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(profileDir);
    FS.mount(IDBFS, {}, profileDir);
    addRunDependency('tovarra-profile');
    FS.syncfs(true, function (err) {
      if (err) {
        console.error('tovarra: the saved profile could not be read: ' + err);
      }
      loaded = true;
      var found = FS.analyzePath(profileDir + '/tovarra.sqlite').exists;
      console.log(found ? 'tovarra: saved profile found' : 'tovarra: no saved profile');
      removeRunDependency('tovarra-profile');
    });
  });

  // One copy at a time; writes made during a copy start one more when it ends. Nothing is
  // copied before the saved profile has come back: an empty folder would overwrite it.
  var loaded = false;
  var saving = false;
  var again = false;
  Module['tovarraSaveProfile'] = function () {
    if (!loaded) {
      return;
    }
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) {
        console.error('tovarra: the profile could not be saved: ' + err);
      }
      if (again) {
        again = false;
        Module['tovarraSaveProfile']();
      } else if (Module['tovarraOnSaved']) {
        Module['tovarraOnSaved']();
      }
    });
  };
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden' && typeof FS !== 'undefined') {
        Module['tovarraSaveProfile']();
      }
    });
  }
})();
