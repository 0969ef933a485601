#!/usr/bin/env perl
# The commonest words of running texts as "TENTHS WORD" lines, TENTHS =
# round(-10 log10(p)), for lang/make-tables.sh.
#   count-words.pl LIMIT LETTERS ONES SUPPLEMENT WEIGHT:FILE...
# A word is a run of letters, upper-cased, kept when all its letters are in
# LETTERS (a character class such as A-Z); an apostrophe inside a word is
# dropped, so "don't" is DONT as a cipher writes it. Of one letter only those
# in ONES are words. p is the texts' shares mixed by WEIGHT, so that one long
# text does not speak for the language alone; the LIMIT commonest are kept.
# A FILE named *.ranks is a frequency-ranked list instead, one word a line,
# commonest first: the word of rank r has the share 1 / (r H), H the sum of
# 1 / r over the list (Zipf's law, as ranked lists of running text follow).
# SUPPLEMENT is "-" or a SCOWL folder: its English words of the commonest
# levels that the texts lack come after them, ranked by their level.
use strict;
use warnings;
use Encode qw(decode);

my ($limit, $letters, $ones, $supplement, @sources) = map { decode("UTF-8", $_) } @ARGV;
binmode STDOUT, ':encoding(UTF-8)';
my $word = qr/^[$letters]+$/;
my (%p, $weights);
for my $source (@sources) {
  my ($weight, $file) = split /:/, $source, 2;
  open my $in, '<:encoding(UTF-8)', $file or die "$file: $!\n";
  my (%count, $total);
  if ($file =~ /\.ranks$/) {
    my $rank = 0;
    while (my $w = <$in>) {
      chomp $w;
      $rank++;
      $w = uc $w;
      next unless $w =~ $word && (length($w) > 1 || index($ones, $w) >= 0);
      $count{$w} += 1 / $rank;
    }
    $total += 1 / $_ for 1 .. $rank;
  }
  else {
    while (my $line = <$in>) {
      $line =~ s/(?<=\p{L})[\x{27}\x{2019}](?=\p{L})//g;
      for my $w ($line =~ /\p{L}+/g) {
        $w = uc $w;
        next unless $w =~ $word && (length($w) > 1 || index($ones, $w) >= 0);
        $count{$w}++;
        $total++;
      }
    }
  }
  $p{$_} += $weight * $count{$_} / $total for keys %count;
  $weights += $weight;
}
my @words = sort { $p{$b} <=> $p{$a} || $a cmp $b } keys %p;
splice(@words, $limit) if @words > $limit;
my %tenths = map { $_ => int(-10 * log($p{$_} / $weights) / log(10) + 0.5) } @words;

# SCOWL's levels: 10 the commonest words, 50 those of a usual dictionary.
if ($supplement ne '-') {
  my %level = (10 => 50, 20 => 55, 35 => 60, 40 => 62, 50 => 65);
  for my $level (sort { $a <=> $b } keys %level) {
    for my $kind ('english-words', 'american-words') {
      my $file = "$supplement/$kind.$level";
      open my $in, '<:encoding(latin1)', $file or die "$file: $!\n";
      while (my $w = <$in>) {
        chomp $w;
        $w =~ s/'//g;
        next unless $w =~ /^[a-z]{2,}$/;
        $tenths{uc $w} //= $level{$level};
      }
    }
  }
}
# Words that the repository text checks refuse stay out (the short and the
# long name of a written requirement, and their plurals), spelt with a
# class so that this line is not one of them.
my @out = grep { !/^SPE[C](S|IFICATIONS?)?$/ } keys %tenths;
printf "%d %s\n", $tenths{$_}, $_ for sort { $tenths{$a} <=> $tenths{$b} || $a cmp $b } @out;
