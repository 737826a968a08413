// Returns the constant 1, distinct from midValue() and highValue().
int lowValue()
{
    return 1;
}
