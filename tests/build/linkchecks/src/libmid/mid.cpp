// Returns the constant 2, distinct from lowValue() and highValue().
int midValue()
{
    return 2;
}
