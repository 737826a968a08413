// Returns the constant 3, distinct from lowValue() and midValue().
int highValue()
{
    return 3;
}
