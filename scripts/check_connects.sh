#!/usr/bin/env bash
# Fails, naming file and line, on a Qt connection without a context object:
# a three-argument `connect` whose slot is a lambda, or a two-argument
# `QTimer::singleShot`. Such a slot outlives whatever it captured once the
# receiver is gone. QT_NO_CONTEXTLESS_CONNECT would refuse both at compile
# time, but the installed Qt (6.4) does not know the macro yet. Pass the
# receiver (often `this`) as the context: connect(sender, &S::signal, this, [..]{..}).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r perl -e '
  my $found = 0;
  for my $file (@ARGV) {
    open(my $in, "<", $file) or die "$file: $!";
    local $/;
    my $text = <$in>;
    close($in);
    # Comments, string and character literals become blanks of the same
    # length (new lines kept), so that lines count true and no bracket or
    # comma inside them is taken for code.
    $text =~ s{
      (//[^\n]*) | (/\*.*?\*/) | (R"([^(\s]*)\(.*?\)\4") | ("(?:\\.|[^"\\\n])*") | (\x27(?:\\.|[^\x27\\\n])*\x27)
    }{ my $m = $&; $m =~ s/[^\n]/ /g; $m }gsex;
    while ($text =~ m{(?<![\w.>:])(QObject::)?(connect|QTimer::singleShot)\s*\(}g) {
      my ($name, $at) = ($2, pos($text));
      # The top-level arguments up to the matching parenthesis.
      my ($depth, $arg, @args) = (1, "");
      for (my $i = $at; $i < length($text) && $depth > 0; ++$i) {
        my $c = substr($text, $i, 1);
        if ($c =~ /[({\[]/) { ++$depth; }
        elsif ($c =~ /[)}\]]/) { --$depth; last if $depth == 0; }
        elsif ($c eq "," && $depth == 1) { push @args, $arg; $arg = ""; next; }
        $arg .= $c;
      }
      push @args, $arg;
      my $bad = $name eq "connect" ? (@args == 3 && $args[2] =~ /^\s*\[/)
                                   : @args == 2;
      next unless $bad;
      my $line = 1 + (substr($text, 0, $at) =~ tr/\n//);
      print STDERR "$file:$line: $name without a context object\n";
      $found = 1;
    }
  }
  exit $found;
' || {
  echo "Give each connection a context object (the receiver whose lifetime ends it)." >&2
  exit 1
}
