#!/usr/bin/env perl
# Running text for the letter counts from a frequency-ranked word list, for
# lang/make-tables.sh:
#   zipf-text.pl WORDS SEED <RANKS
# RANKS has one word a line, commonest first; WORDS words are drawn from it,
# the word of rank r with a chance in proportion to 1 / r (Zipf's law), 12 a
# line. The draws come from Perl's own generator (drand48, the same on every
# platform since Perl 5.20) seeded with SEED, so the text is the same each run.
use strict;
use warnings;

my ($count, $seed) = @ARGV;
binmode STDIN, ':encoding(UTF-8)';
binmode STDOUT, ':encoding(UTF-8)';
my (@words, @cumulative);
my ($sum, $rank) = (0, 0);
while (my $w = <STDIN>) {
  chomp $w;
  $rank++;
  next unless $w =~ /^\p{L}+$/;
  $sum += 1 / $rank;
  push @words,      $w;
  push @cumulative, $sum;
}
srand($seed);
for my $i (1 .. $count) {
  my $u = rand() * $sum;
  my ($lo, $hi) = (0, $#cumulative);
  while ($lo < $hi) {
    my $mid = int(($lo + $hi) / 2);
    if ($cumulative[$mid] < $u) { $lo = $mid + 1 } else { $hi = $mid }
  }
  print $words[$lo], $i % 12 ? ' ' : "\n";
}
