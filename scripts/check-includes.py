#!/usr/bin/env python3
"""Finds sources that build only because of the precompiled headers.

A build with precompiled headers (cmake/KelmPch.cmake) hands every source the
outside headers of its kind, so a source that uses QLabel without including
it builds there and fails in a build without them (the default configure, an
IDE, a packager). Building everything a second time without them would cost
CI as much again; instead this looks, per compiled source, at what the
source's own includes bring (the build's recorded dependencies, completed
with what the outside headers include in turn) and at the Qt classes that
the source and its own header name (a moc file: the headers it was made
from). Only a source that names a class whose header only the precompiled
header brings it is compiled again, without the precompiled header and syntax
only: about a hundred of two thousand. A use that names no class goes unseen
(a QLabel* that another header's function returns, passed on as a QWidget*);
the worktree builds, which have no precompiled headers, find those.

  scripts/check-includes.py BUILD_DIR [-j JOBS]

Exits 0 when every such source compiles, 1 when one does not (its errors
printed), 2 when the build folder has no precompiled headers.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

PCH_INCLUDE = re.compile(r'-include\s+(\S*/(kelm_pch_\w+)\.dir/cmake_pch\.hxx)')
# A class defined (not only declared) in a Qt header.
QT_CLASS = re.compile(r'^\s*(?:class|struct)\s+(?:Q_\w+_EXPORT\s+)?(Q[A-Z]\w*)\b(?!\s*;)', re.M)
QT_TOKEN = re.compile(r'\bQ[A-Z]\w*\b')


def ninja_deps(build, targets=()):
    """Each output's recorded dependencies, as absolute paths."""
    text = subprocess.run(['ninja', '-C', build, '-t', 'deps', *targets], check=True,
                          capture_output=True, text=True).stdout
    deps, current = {}, None
    for line in text.splitlines():
        if not line.startswith(' '):
            current = line.split(': #deps')[0] if ': #deps' in line else None
            if current is not None:
                deps[current] = []
        elif current is not None and line.strip():
            deps[current].append(os.path.normpath(os.path.join(build, line.strip())))
    return deps


def strip_code(text):
    """The text without comments, string literals and forward declarations."""
    text = re.sub(r'/\*.*?\*/', ' ', text, flags=re.S)
    text = re.sub(r'//[^\n]*', ' ', text)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return re.sub(r'^\s*class\s+Q\w+\s*;', ' ', text, flags=re.M)


class Files:
    def __init__(self):
        self.texts = {}
        self.classes = {}

    def tokens(self, path):
        if path not in self.texts:
            try:
                with open(path, errors='replace') as f:
                    self.texts[path] = set(QT_TOKEN.findall(strip_code(f.read())))
            except OSError:
                self.texts[path] = set()
        return self.texts[path]

    def defined(self, header):
        if header not in self.classes:
            try:
                with open(header, errors='replace') as f:
                    self.classes[header] = set(QT_CLASS.findall(f.read()))
            except OSError:
                self.classes[header] = set()
        return self.classes[header]


def compile_args(command, extra):
    """The compiler's arguments of a compile command, without the launcher,
    the output and dependency files and the precompiled header."""
    args = shlex.split(command)
    first = next(i for i, a in enumerate(args) if re.search(r'(^|/)(c\+\+|g\+\+|gcc|cc|clang\+\+?)$', a))
    args = args[first:]
    out, skip = [], 0
    for i, a in enumerate(args):
        if skip:
            skip -= 1
            continue
        if a in ('-o', '-MF', '-MT', '-MQ', '-include', '-c'):
            skip = 1
            continue
        if a in ('-MD', '-MMD', '-Winvalid-pch'):
            continue
        out.append(a)
    return out + extra


def preprocessor_flags(args):
    """The include folders, definitions and language of compiler arguments."""
    out, i = [], 0
    while i < len(args):
        a = args[i]
        if a in ('-isystem', '-I', '-D', '-iquote') and i + 1 < len(args):
            out += [a, args[i + 1]]
            i += 2
            continue
        if a.startswith(('-I', '-D', '-std=', '-isystem')):
            out.append(a)
        i += 1
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build')
    parser.add_argument('-j', type=int, default=os.cpu_count() or 2)
    options = parser.parse_args()
    build = os.path.abspath(options.build)
    source_root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(build, 'compile_commands.json')) as f:
        commands = json.load(f)

    pch_kinds = {}
    for entry in commands:
        m = PCH_INCLUDE.search(entry['command'])
        if m:
            pch_kinds[m.group(2)] = m.group(1)
    if not pch_kinds:
        print('check-includes: %s builds without precompiled headers; nothing to check' % build)
        return 2
    pch_deps = ninja_deps(build, ['CMakeFiles/%s.dir/cmake_pch.hxx.gch' % kind for kind in pch_kinds])
    closure_of_kind = {kind: set(pch_deps.get('CMakeFiles/%s.dir/cmake_pch.hxx.gch' % kind, [])) for kind in pch_kinds}

    deps = ninja_deps(build)
    files = Files()
    header_closure = {}

    def includes_of(header, flags):
        """Everything an outside header brings when included first."""
        key = header
        if key not in header_closure:
            result = subprocess.run([flags[0], '-M', '-x', 'c++', header] + preprocessor_flags(flags[1:]),
                                    capture_output=True, text=True)
            names = result.stdout.replace('\\\n', ' ').split()[1:] if result.returncode == 0 else []
            header_closure[key] = {os.path.normpath(n) for n in names}
        return header_closure[key]

    suspects = []
    for entry in commands:
        m = PCH_INCLUDE.search(entry['command'])
        if not m:
            continue
        kind_closure = closure_of_kind[m.group(2)]
        output = os.path.relpath(os.path.join(entry['directory'], shlex.split(entry['command'])[shlex.split(entry['command']).index('-o') + 1]), build)
        own = set(deps.get(output, []))
        if not own:
            continue
        flags = compile_args(entry['command'], [])
        # A header the precompiled header already holds is skipped by its
        # guard, so what it includes is missing from the recorded list.
        for header in [h for h in own if h in kind_closure and not h.startswith(source_root)]:
            own |= includes_of(header, flags)
        missing = kind_closure - own
        if not missing:
            continue
        source = os.path.normpath(os.path.join(entry['directory'], entry['file']))
        if source.endswith('mocs_compilation.cpp'):
            named_by = [h for h in own if h.startswith(source_root) and h.endswith('.h')]
        else:
            stem = os.path.splitext(source)[0]
            named_by = [source] + [h for h in own if os.path.splitext(h)[0] == stem]
        names = set().union(*(files.tokens(p) for p in named_by))
        only_there = set().union(*(files.defined(h) for h in missing if '/qt6/' in h)) & names
        if only_there:
            suspects.append((source, entry, sorted(only_there)))

    print('check-includes: %d sources name a class only the precompiled header brings them; compiling them without it'
          % len(suspects))

    def check(item):
        source, entry, _ = item
        args = compile_args(entry['command'], ['-fsyntax-only', entry['file']])
        result = subprocess.run(args, cwd=entry['directory'], capture_output=True, text=True)
        return item, result

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.j) as pool:
        for (source, _, classes), result in pool.map(check, suspects):
            if result.returncode != 0:
                failed += 1
                print('check-includes: %s does not build without the precompiled header (it names %s):'
                      % (os.path.relpath(source, source_root), ', '.join(classes)))
                print(result.stderr)
    if failed:
        print('check-includes: %d sources miss an include (add what each one uses)' % failed)
        return 1
    print('check-includes: every source builds without the precompiled headers')
    return 0


if __name__ == '__main__':
    sys.exit(main())
